// Linked into every test: the process's log goes to a temporary folder of its own, removed
// when the tests end, so that no test leaves a "Log.txt" in the build tree. A test that reads
// its log opens one in its own scratch folder, as before.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class ProcessLog : public testing::Environment {
public:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("quill_log_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        Log::Open((folder_ / "Log.txt").string());
    }

    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

// GoogleTest owns the environments it is given.
testing::Environment* const process_log = testing::AddGlobalTestEnvironment(std::make_unique<ProcessLog>().release());

}  // namespace
