// lmx_registrytest: for test programs that read and write form code: the
// application and the designer's widget classes set up once.
#pragma once

#include "lmx_widgets.h"
#include "zvl_main.h"

#include <gtest/gtest.h>

#include <string>

namespace regtest {

// The application and every widget class, registered without reports;
// StopRegistry takes them down again.
inline void StartRegistry()
{
    zvlApplication()->Initialize();
    lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
    RegisterWidgetClasses();
}

inline void StopRegistry()
{
    lmx::FreeWidgetClasses();
    zvl::DoneMainUnit();
}

class RegistryEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        StartRegistry();
    }
    void TearDown() override
    {
        StopRegistry();
    }
};

} // namespace regtest
