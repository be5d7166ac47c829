// The unit tests never read or write the user's own settings file: the whole run has a
// settings folder of its own, empty at the start.
#include <gtest/gtest.h>

#include <cstdlib>

#include "mr5_fixture.h"

namespace {

class SettingsFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder = std::make_unique<TempDir>();
#ifdef _WIN32
        _putenv_s("APPDATA", folder->path.string().c_str());
#else
        setenv("XDG_CONFIG_HOME", folder->path.string().c_str(), 1);
#endif
    }
    void TearDown() override { folder.reset(); }

private:
    std::unique_ptr<TempDir> folder;
};

const ::testing::Environment* const settings_folder_environment =
    ::testing::AddGlobalTestEnvironment(new SettingsFolderEnvironment);

}  // namespace
