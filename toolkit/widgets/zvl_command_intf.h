// zvl_command_intf: command objects. A button or a menu item that holds one
// runs its Execute instead of OnClick. Commands are shared: the holder keeps
// a counted reference, so one command can serve a button and a menu item.
#pragma once

#include <memory>

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

using TCommandRef = std::shared_ptr<ICommand>;

// What buttons and menu items offer to read and replace their command.
class ICommandHolder {
public:
    virtual TCommandRef GetCommand() const = 0;
    virtual void SetCommand(TCommandRef ACommand) = 0;

protected:
    ~ICommandHolder() = default;
};
