// lmx_registrytest: for test programs that read and write form code: the
// application and the designer's widget classes set up once, and a
// controller that only hands out form names.
#pragma once

#include "lmx_context.h"
#include "lmx_widgets.h"
#include "zvl_main.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

namespace regtest {

class RegistryEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        zvlApplication()->Initialize();
        lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
        RegisterWidgetClasses();
    }
    void TearDown() override
    {
        lmx::FreeWidgetClasses();
        zvl::DoneMainUnit();
    }
};

// Form names that never clash with a form still open: APrefix and a number.
struct NamingController : lmx::IDesignerController {
    explicit NamingController(std::string APrefix) : Prefix(std::move(APrefix)) {}
    std::string Prefix;
    int Next = 0;
    TFormDesigner* SelectedForm() const override { return nullptr; }
    void SetSelectedForm(TFormDesigner*) override {}
    std::string NextFormName() override { return Prefix + std::to_string(++Next); }
    std::int32_t GridResolution() const override { return 0; }
    bool DesignerReady() const override { return true; }
    void SetSkipSpokenSelection(bool) override {}
};

} // namespace regtest
