// zvl_eventrows: runs of event rows that several published tables list
// alike. The inspector shows the rows in the order they are published, so
// a helper stands only for a run that reads the same, in the same order, in
// every table that uses it.
#pragma once

#include "zvl_props.h"

namespace zvl {

template <class T>
void PublishDragEvents(TPublisher<T>& P)
{
    P.Event("OnDragEnter", "TzvlDragEnterEvent", &T::OnDragEnter);
    P.Event("OnDragLeave", "TNotifyEvent", &T::OnDragLeave);
    P.Event("OnDragDrop", "TzvlDragDropEvent", &T::OnDragDrop);
    P.Event("OnDragStartDetected", "TNotifyEvent", &T::OnDragStartDetected);
}

// The same four in the order of their names.
template <class T>
void PublishDragEventsByName(TPublisher<T>& P)
{
    P.Event("OnDragDrop", "TzvlDragDropEvent", &T::OnDragDrop);
    P.Event("OnDragEnter", "TzvlDragEnterEvent", &T::OnDragEnter);
    P.Event("OnDragLeave", "TNotifyEvent", &T::OnDragLeave);
    P.Event("OnDragStartDetected", "TNotifyEvent", &T::OnDragStartDetected);
}

// Exit before Enter, as most controls that take the focus list them.
template <class T>
void PublishMouseEvents(TPublisher<T>& P)
{
    P.Event("OnMouseDown", "TMouseButtonEvent", &T::OnMouseDown);
    P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
    P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
    P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
    P.Event("OnMouseUp", "TMouseButtonEvent", &T::OnMouseUp);
}

// The same five in the order of their names.
template <class T>
void PublishMouseEventsByName(TPublisher<T>& P)
{
    P.Event("OnMouseDown", "TMouseButtonEvent", &T::OnMouseDown);
    P.Event("OnMouseEnter", "TNotifyEvent", &T::OnMouseEnter);
    P.Event("OnMouseExit", "TNotifyEvent", &T::OnMouseExit);
    P.Event("OnMouseMove", "TMouseMoveEvent", &T::OnMouseMove);
    P.Event("OnMouseUp", "TMouseButtonEvent", &T::OnMouseUp);
}

// Every event of the one-line edit and of the memo.
template <class T>
void PublishTextEditEvents(TPublisher<T>& P)
{
    P.Event("OnChange", "TNotifyEvent", &T::OnChange);
    PublishDragEvents(P);
    P.Event("OnEnter", "TNotifyEvent", &T::OnEnter);
    P.Event("OnExit", "TNotifyEvent", &T::OnExit);
    P.Event("OnKeyChar", "TzvlKeyCharEvent", &T::OnKeyChar);
    P.Event("OnKeyPress", "TKeyPressEvent", &T::OnKeyPress);
    PublishMouseEvents(P);
    P.Event("OnPaint", "TPaintEvent", &T::OnPaint);
    P.Event("OnShowHint", "THintEvent", &T::OnShowHint);
}

} // namespace zvl
