// Runs every registered test class of one test executable.
// Usage: morlo_<subsystem>_tests [ClassName [QtTest options and test functions]]

#include "common/test_registry.h"

#include <QTest>
#include <cstring>
#include <vector>

#if defined(MORLO_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(MORLO_TEST_CORE_ONLY)
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace morlo::test {
namespace {
// Pairs the class name that main matches against its first argument with the factory that builds
// one instance of that class.
struct Entry {
    const char* name;
    TestFactory factory;
};
// A function-local static is built on its first call, so registerTestClass works whenever it runs,
// even before main starts.
std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}
} // namespace

// Classes are appended and later run in call order; a name registered twice is kept twice, and
// both run when that name is chosen. The return value is always 0.
int registerTestClass(const char* name, TestFactory factory) {
    registry().push_back({name, std::move(factory)});
    return 0;
}
} // namespace morlo::test

int main(int argc, char** argv) {
    // Built before the arguments are read, because it takes argc by reference and may remove
    // arguments it handles itself.
    TestApplication app(argc, argv);
    const char* only = nullptr;
    std::vector<char*> args{argv[0]};
    // A first argument not starting with '-' is a class name and is withheld from QtTest; for
    // example "morlo_x_tests ApplyToAllTests -v2" runs one class with {argv[0], "-v2"}. An empty
    // first argument also counts as a name, and it matches no class.
    if (argc > 1 && argv[1][0] != '-') {
        only = argv[1];
        for (int i = 2; i < argc; ++i)
            args.push_back(argv[i]);
    } else {
        for (int i = 1; i < argc; ++i)
            args.push_back(argv[i]);
    }
    // Sums what qExec returns for each class, which is its number of failed tests.
    int failures = 0;
    bool ranAny = false;
    for (const auto& entry : morlo::test::registry()) {
        if (only && std::strcmp(only, entry.name) != 0)
            continue;
        ranAny = true;
        // The owning pointer destroys each test object at the end of its iteration, before the
        // next class is built.
        auto testObject = entry.factory();
        failures += QTest::qExec(testObject.get(), static_cast<int>(args.size()), args.data());
    }
    // Exit code 2 for an unknown name stays distinct from 1, which means failed tests.
    if (only && !ranAny) {
        fprintf(stderr, "No test class named %s\n", only);
        return 2;
    }
    return failures == 0 ? 0 : 1;
}
