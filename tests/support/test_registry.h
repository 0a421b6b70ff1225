#pragma once
// Lets every test file of an area register its QtTest class, so one executable per area runs
// them all (see test_main.cpp).
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace vd::test {

struct RegisteredTest {
    const char* name;
    std::function<std::unique_ptr<QObject>()> make;
};

std::vector<RegisteredTest>& registry();

struct Registrar {
    Registrar(const char* name, std::function<std::unique_ptr<QObject>()> make) {
        registry().push_back({name, std::move(make)});
    }
};

} // namespace vd::test

#define VD_TEST(Class)                                                                                       \
    static ::vd::test::Registrar vd_test_registrar_##Class(#Class, [] { return std::make_unique<Class>(); });
