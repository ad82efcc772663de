// Helpers for the tests of the class registry: a stand-in for the
// placeholder widget's class, and a fixture that builds the registry.
#pragma once

#include "lmx_widgets.h"
#include "rtl_classes.h"
#include "rtl_sysutils.h"
#include "zvl_props.h"
#include "zvl_widget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lmxtest {

// Stands where the design surface's placeholder class stands.
class TStandInOther : public TzvlWidget, public zvl::IPublished {
public:
    explicit TStandInOther(TComponent* AOwner) : TzvlWidget(AOwner) {}
    static const zvl::TClassInfo& StaticClassInfo()
    {
        static const zvl::TClassInfo Info = zvl::Publish<TStandInOther, TComponent>("TOtherWidget");
        return Info;
    }
    const zvl::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

// Every readable published value of an instance as "Name=value", string
// lists by their text and other objects by their name.
inline std::vector<std::string> PublishedValues(const TObject* Instance)
{
    std::vector<std::string> L;
    for (const zvl::TPropInfo* P : zvl::ClassInfoOf(Instance)->Properties()) {
        if (!P->IsReadable()) continue;
        std::string V;
        switch (P->Kind()) {
        case zvl::TPropKind::Float: V = FloatToStr(P->GetFloat(Instance)); break;
        case zvl::TPropKind::String: V = P->GetStr(Instance); break;
        case zvl::TPropKind::Class:
        case zvl::TPropKind::Interface: {
            TObject* O = P->GetObject(Instance);
            if (auto* S = dynamic_cast<TStrings*>(O)) V = "[" + S->Text() + "]";
            else if (auto* C = dynamic_cast<TComponent*>(O)) V = "@" + C->Name();
            else V = O ? "object" : "nil";
            break;
        }
        default: V = std::to_string(P->GetOrd(Instance));
        }
        L.push_back(P->Name() + "=" + V);
    }
    return L;
}

// Each test starts from a freshly built registry; the messages a
// registration reports are collected instead of shown.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lmx::SetCustomWidgetType(&TStandInOther::StaticClassInfo());
        lmx::SetRegistrationReport([this](const std::string& T, const std::string& M) { Reports.push_back(T + "|" + M); });
        RegisterWidgetClasses();
    }
    void TearDown() override
    {
        lmx::FreeWidgetClasses();
        lmx::SetRegistrationReport(nullptr);
    }

    std::vector<std::string> Reports;
};

} // namespace lmxtest
