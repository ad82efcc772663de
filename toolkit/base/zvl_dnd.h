// zvl_dnd: what a widget sees of data dragged onto it from another program:
// the offered types, the action, and the dropped data.
#pragma once

#include "rtl_classes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

enum TzvlDropAction { daIgnore, daCopy, daMove, daLink, daAsk };

// Dropped data: empty, or the text the source sent.
using TzvlVariant = std::variant<std::monostate, std::string>;

// The text of dropped data; empty for none.
inline std::string VariantText(const TzvlVariant& V)
{
    const std::string* S = std::get_if<std::string>(&V);
    return S ? *S : std::string();
}

// Source is the widget that started the drag inside this program, else nil.
// AMimeList holds the offered types in the source's order; the handler
// chooses one in AMimeChoice (the first on entry), may change the action and
// sets Accept.
using TzvlDragEnterEvent = std::function<void(TObject* Sender, TObject* Source, TStringList* AMimeList,
                                              std::string& AMimeChoice, TzvlDropAction& ADropAction, bool& Accept)>;
// X, Y: where the drop was last accepted, in the widget's coordinates.
using TzvlDragDropEvent =
    std::function<void(TObject* Sender, TObject* Source, std::int32_t X, std::int32_t Y, const TzvlVariant& AData)>;

// How a back end's drop handling reaches a widget: it asks, and the widget
// fires its own events.
class IzvlDropTarget {
public:
    virtual bool DropsAccepted() const = 0;
    // True when the widget takes drops and has an OnDragEnter to ask.
    virtual bool AsksOnDragEnter() const = 0;
    virtual void FireDragEnter(TStringList* AMimeList, std::string& AMimeChoice, TzvlDropAction& ADropAction,
                               bool& Accept) = 0;
    // OnDragLeave, when the widget takes drops and has one.
    virtual void FireDragLeave() = 0;
    virtual bool HasOnDragDrop() const = 0;
    virtual void FireDragDrop(std::int32_t X, std::int32_t Y, const TzvlVariant& AData) = 0;

protected:
    ~IzvlDropTarget() = default;
};
