#pragma once

namespace platform {

// Keeps every shared object loaded now in memory until the process ends, whoever unloads it
// later. A window made for GL loads the GL library and the display's driver, and closing the
// display unloads them again; Mesa's drivers keep caches that live until the process ends,
// and unloaded early, those caches would stay behind as leaks of code whose name is gone,
// which LeakSanitizer could no longer tell from our own leaks.
void KeepLoadedModulesResident();

}  // namespace platform
