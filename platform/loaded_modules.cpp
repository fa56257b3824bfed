#include "platform/loaded_modules.h"

#include <dlfcn.h>
#include <link.h>

#include <cstddef>

namespace platform {

void KeepLoadedModulesResident()
{
    // Opening a loaded object again adds a reference that is never dropped, and
    // RTLD_NODELETE keeps it mapped even past a dlclose of that reference.
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            const char* name = info->dlpi_name;
            if (name && *name)
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

}  // namespace platform
