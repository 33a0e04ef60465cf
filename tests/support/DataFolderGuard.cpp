// Linked into every test program: from its start, code that asks for the data folder while no test
// has chosen one (a fixture member built before SetUp, a test without the engine fixture, work left
// running after TearDown) fails the running test, or the program when no test runs. It is then given
// a folder under /dev/null, in which nothing can be read or written, so that a player's real data is
// never touched.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Files.h"

namespace {

class DataFolderGuard {
public:
    DataFolderGuard() {
        engine::Files::SetDefaultPathGuard([] {
            ADD_FAILURE() << "The real data folder was asked for while no test folder was chosen: build "
                             "what reads or writes data in SetUp of a fixture derived from EngineTest";
            return std::string(kNowhere);
        });
    }
    ~DataFolderGuard() { engine::Files::SetDefaultPathGuard({}); }
    DataFolderGuard(const DataFolderGuard&) = delete;
    DataFolderGuard& operator=(const DataFolderGuard&) = delete;

    static constexpr const char* kNowhere = "/dev/null/tiluna";
};

const DataFolderGuard guard;

}  // namespace
