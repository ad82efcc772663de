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
