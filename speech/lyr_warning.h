// lyr_warning: the question shown when the speech program may not be run:
// the path in the middle, OK and Cancel below.
#pragma once

#include "zvl_form.h"

#include <cstdint>
#include <string>

class TzvlButton;
class TzvlLabel;

class TWarning : public TzvlForm {
    using Base = TzvlForm;

public:
    explicit TWarning(TComponent* AOwner) : TzvlForm(AOwner) {}
    void AfterCreate() override;
    // Widths follow the path's label; the buttons stay centred.
    void LayOut();

    TzvlLabel* Label1 = nullptr;
    TzvlLabel* Label2 = nullptr;
    TzvlLabel* Label3 = nullptr;
    TzvlLabel* Label4 = nullptr;
    TzvlButton* Button1 = nullptr;
    TzvlButton* Button2 = nullptr;
    std::int32_t Accepted = 0;
};

namespace lyr {
// Shows the question modally for Path; true when the user chose OK.
bool AskToMakeExecutable(const std::string& Path);
} // namespace lyr
