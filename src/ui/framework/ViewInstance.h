#pragma once

#include <string_view>

// What a view class's Instance() gives: the built view, or none. It reads as a TView* (null while the
// view is not built: before the UI manager built it, or when its template did not load), so it is
// tested, compared and stored as one. Calls through -> on a missing view reach a stand-in that belongs
// to no scene, so that the view wrappers (X::Instance()->PushUI()) log the missing view and do nothing
// instead of calling through a null pointer; no other member of a missing view may be used.
template <class TView>
class ViewInstance {
public:
    explicit ViewInstance(TView* view) : view_(view) {}
    operator TView*() const { return view_; }
    TView* get() const { return view_; }
    TView* operator->() const { return view_ ? view_ : &standIn(); }

private:
    // Made on first need and kept for the run; never in the scene, never Awake.
    static TView& standIn() {
        static TView* const made = new TView();
        return *made;
    }

    TView* view_;
};
