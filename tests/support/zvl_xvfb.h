// zvl_xvfb: a private X server for one test program. Tests never use the
// caller's DISPLAY: the environment starts Xvfb, points DISPLAY at it and
// stops it when the program ends.
#pragma once

#include <gtest/gtest.h>
#include <string>

namespace zvltest {

class XvfbEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// ":N" of the running private server; empty before it started.
const std::string& XvfbDisplayName();

// Starts the server now (idempotent); for programs that need it before main.
void StartXvfb();
void StopXvfb();

} // namespace zvltest

// Put once in a test file that needs a display.
#define ZVL_USE_XVFB() \
    static ::testing::Environment* const zvl_xvfb_environment_ = \
        ::testing::AddGlobalTestEnvironment(new ::zvltest::XvfbEnvironment)
