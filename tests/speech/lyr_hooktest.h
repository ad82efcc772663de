// lyr_hooktest: a form owned by the application, the kit loaded with the
// fake espeak, time on the test clock. Phrases are read back from the
// fake's log in the order their runs started.
#pragma once

#include "lyr_engine.h"
#include "lyr_fakespeak.h"
#include "lyr_zvl.h"

#include "../core/zvl_widgettest.h"

#include <string>
#include <vector>

namespace lyrtest {

class HookTest : public ::testing::Test {
protected:
    void SetUp() override { Form = New<TzvlForm>(zvlApplication()); }
    void TearDown() override
    {
        lyrUnload();
        Free(Form.Get());
    }
    // Hooks what the test has built so far.
    void Load()
    {
        ASSERT_EQ(lyrLoadPaths(Fake.Program(), "", "", ""), 0);
        ASSERT_TRUE(Fake.WaitRuns(1));
    }
    lyr::TLYR& Engine() { return *lyr::LyrEngine(); }
    int Started() { return Engine().Runs.Started(); }
    // Fires what is due, then waits until every run started has logged.
    void Elapse(std::int64_t Ms)
    {
        wtest::Elapse(Ms);
        EXPECT_TRUE(Fake.WaitRuns(static_cast<std::size_t>(Started())));
    }
    // Everything spoken since loading, once each run has logged.
    std::vector<std::string> Said()
    {
        const std::size_t N = static_cast<std::size_t>(Started());
        EXPECT_TRUE(Fake.WaitRuns(N));
        std::vector<std::string> T = Fake.Texts();
        T.erase(T.begin());
        return T;
    }
    std::string LastSaid()
    {
        auto T = Said();
        return T.empty() ? std::string() : T.back();
    }
    // Arguments of the last run, text excluded.
    std::vector<std::string> LastOptions()
    {
        EXPECT_TRUE(Fake.WaitRuns(static_cast<std::size_t>(Started())));
        auto A = Fake.Runs().back().Args;
        A.pop_back();
        return A;
    }

    FakeEspeak Fake;
    TComponentRef<TzvlForm> Form;
};

using Texts = std::vector<std::string>;

} // namespace lyrtest
