#pragma once

// A class identity of the window system (windows, messages): the address of
// a per-class static function. For a window class that scripts create by
// name it is the class's create function, else its ClassId function itself.
using TClassId = const void*;

template <typename Function> TClassId ClassIdOf(Function* function) { return reinterpret_cast<TClassId>(function); }

// The class name and kind test of a class derived from Base whose identity is
// Name::ClassId(); placed in the public part of the class.
#define TW_WINDOW_CLASS(Name, Base)                             \
    const char* GetClassName() const override { return #Name; } \
    bool IsKindOf(TClassId id) const override { return id == Name::ClassId() || Base::IsKindOf(id); }
