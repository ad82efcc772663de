// zvl_proptest: checks a class's published properties against the list the
// class is meant to publish: names in order, type names and defaults.
#pragma once

#include "zvl_props.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace proptest {

struct TExpectedProp {
    std::string Name;
    std::string Type;
    std::optional<std::int64_t> Default;  // nothing: the property declares no default
};

// The class's own list comes after the component's Name and Tag and the
// help properties every toolkit component publishes. Given an instance,
// every property with a default must hold it there.
inline void ExpectPublishes(const zvl::TClassInfo& AClass, const std::vector<TExpectedProp>& AExpected,
                            const TObject* AInstance = nullptr)
{
    const auto& Props = AClass.Properties();
    const std::size_t Help = zvl::ComponentClassInfo().Properties().size();
    ASSERT_GE(Props.size(), Help + 3) << AClass.ClassName();
    EXPECT_EQ(Props[Help]->Name(), "HelpContext");
    EXPECT_EQ(Props[Help + 1]->Name(), "HelpKeyword");
    EXPECT_EQ(Props[Help + 2]->Name(), "HelpType");
    const std::size_t Skip = Help + 3;
    ASSERT_EQ(Props.size(), Skip + AExpected.size()) << AClass.ClassName();
    for (std::size_t I = 0; I < AExpected.size(); ++I) {
        const zvl::TPropInfo* P = Props[Skip + I];
        const TExpectedProp& E = AExpected[I];
        SCOPED_TRACE(AClass.ClassName() + "." + E.Name);
        EXPECT_EQ(P->Name(), E.Name);
        EXPECT_EQ(P->TypeName(), E.Type);
        ASSERT_EQ(P->HasDefault(), E.Default.has_value());
        if (E.Default) {
            EXPECT_EQ(P->DefaultValue(), static_cast<std::int32_t>(*E.Default));
            if (AInstance) {
                EXPECT_TRUE(P->IsDefaultValue(AInstance));
            }
        }
    }
}

} // namespace proptest
