#include "support/test_registry.h"

namespace vd::test {

// Creates the shared list on first call, before any registrar appends.
std::vector<RegisteredTest>& registry() {
    static std::vector<RegisteredTest> tests;
    return tests;
}

} // namespace vd::test
