// zvl_command_intf: a command object that a button or a menu item runs
// instead of its OnClick. Holders share it: the last holder frees it.
#pragma once

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};
