// lyr_fakespeak: an espeak stand-in for the speech tests. It is a shell
// script in a fresh folder that writes each run's arguments, environment
// and standard streams to a log; with "hold" present it then goes on
// running, like a long utterance, until it is stopped. Runs are listed in
// the order they logged: a test that waits for each run before the next
// gets them in the order they started. A line feed in an argument is
// logged as "~".
#pragma once

#include "zvl_testutil.h"
#include "zvl_xtest.h"

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace lyrtest {

struct Run {
    std::vector<std::string> Args;
    std::vector<std::string> Env;
    std::vector<std::string> Streams;  // what descriptors 0, 1 and 2 are
    bool Complete = false;
    int Pid = 0;
    std::string Text() const { return Args.empty() ? std::string() : Args.back(); }
    bool HasEnv(const std::string& Entry) const
    {
        for (const std::string& E : Env)
            if (E == Entry) return true;
        return false;
    }
    bool HasEnvName(const std::string& Name) const
    {
        for (const std::string& E : Env)
            if (E.compare(0, Name.size() + 1, Name + "=") == 0) return true;
        return false;
    }
};

class FakeEspeak {
public:
    explicit FakeEspeak(const std::string& Name = "espeak")
    {
        FProgram = Dir.File(Name);
        // Short runs ignore stops, so that every one gets to its log;
        // held runs stop as espeak does.
        Dir.Write(Name, "#!/bin/sh\n"
                        "d='" + Dir.Path() + "'\n"
                        "[ -f \"$d/hold\" ] || trap '' TERM\n"
                        "t=\"$d/part.$$\"\n"
                        "s=$(for f in 0 1 2; do echo \"FD $(readlink /proc/$$/fd/$f)\"; done)\n"
                        "{ echo RUN; echo \"PID $$\"; for a in \"$@\"; do printf 'ARG %s\\n' \"$(printf '%s' \"$a\" | tr '\\n' '~')\"; done\n"
                        "  echo \"$s\"\n"
                        "  env | sed 's/^/ENV /'; echo END; } > \"$t\"\n"
                        "cat \"$t\" >> \"$d/log\"; rm -f \"$t\"\n"
                        "[ -f \"$d/hold\" ] && exec sleep 60\n"
                        "exit 0\n");
        chmod(FProgram.c_str(), 0755);
    }
    const std::string& Program() const { return FProgram; }
    void Hold(bool On) const
    {
        if (On)
            Dir.Write("hold", "");
        else
            std::remove(Dir.File("hold").c_str());
    }

    std::vector<Run> Runs() const
    {
        std::vector<Run> R;
        std::istringstream In(zvltest::ReadFile(Dir.File("log")));
        std::string Line;
        while (std::getline(In, Line)) {
            if (Line == "RUN") R.emplace_back();
            if (R.empty()) continue;
            if (Line.rfind("ARG ", 0) == 0) R.back().Args.push_back(Line.substr(4));
            if (Line.rfind("ENV ", 0) == 0) R.back().Env.push_back(Line.substr(4));
            if (Line.rfind("FD ", 0) == 0) R.back().Streams.push_back(Line.substr(3));
            if (Line.rfind("PID ", 0) == 0) R.back().Pid = std::stoi(Line.substr(4));
            if (Line == "END") R.back().Complete = true;
        }
        // A block still being appended is not a run yet.
        if (!R.empty() && !R.back().Complete) R.pop_back();
        return R;
    }
    // Waits until N runs have written their log.
    bool WaitRuns(std::size_t N) const
    {
        return zvltest::WaitFor([&] { return Runs().size() >= N; });
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> T;
        for (const Run& R : Runs()) T.push_back(R.Text());
        return T;
    }

    zvltest::TempDir Dir;

private:
    std::string FProgram;
};

inline std::string Quoted(const std::string& S)
{
    return "\"" + S + "\"";
}

} // namespace lyrtest
