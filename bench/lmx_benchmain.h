// lmx_benchmain: the main of a benchmark that opens and saves units through
// the controller: a private X server, settings of its own (stand-alone, so a
// unit opens at once) and the designer's widget classes.
#pragma once

#include "lmx_designedform.h"
#include "lmx_widgets.h"
#include "zvl_iniutils.h"
#include "zvl_main.h"
#include "zvl_xvfb.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <stdlib.h>

namespace lmxbench {

inline int RunDesignerBenchmarks(int& argc, char** argv, const std::string& ATag)
{
    benchmark::Initialize(&argc, argv);
    zvltest::StartXvfb();
    std::string Dir = (std::filesystem::temp_directory_path() / (ATag + "_ini_XXXXXX")).string();
    if (!mkdtemp(Dir.data())) return 1;
    GetSettingsFile(Dir + "/formwright.ini")->WriteInteger("Options", "IDE", 0);
    zvlApplication()->Initialize();
    lmx::SetCustomWidgetType(&TOtherWidget::StaticClassInfo());
    lmx::SetRegistrationReport([](const std::string&, const std::string&) {});
    RegisterWidgetClasses();
    benchmark::RunSpecifiedBenchmarks();
    lmx::FreeWidgetClasses();
    zvl::DoneMainUnit();
    std::filesystem::remove_all(Dir);
    zvltest::StopXvfb();
    benchmark::Shutdown();
    return 0;
}

} // namespace lmxbench
