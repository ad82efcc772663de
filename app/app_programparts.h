// app_programparts: the parts of the designer program that the controller
// and the design surface reach through their interfaces: the inspector and
// its property list, the designer's dialogs, the Multi-Selector and the
// speech kit; the controller's undo snapshots are started here with the
// window's limit. Made and plugged in once at start-up,
// taken out again and freed in the reverse order at shut-down.
#pragma once

#include <memory>

class TMainDesigner;
class TfrmMainDesigner;

namespace lmx {

class TProgramParts {
public:
    // After the controller and the main window exist.
    TProgramParts(TMainDesigner& ADesigner, TfrmMainDesigner& AMain);
    ~TProgramParts();
    TProgramParts(const TProgramParts&) = delete;
    TProgramParts& operator=(const TProgramParts&) = delete;

private:
    struct TParts;
    std::unique_ptr<TParts> F;
};

} // namespace lmx
