#pragma once

#include <cstdint>

#include "core/base/String.h"
#include "core/windows/ClassId.h"

// Message types; numbers from kUserMessageBase upwards are free for games.
enum TMessageType : int32_t {
    kGeneric = 0,
    kCloseWindow = 1,    // a named command; a modal window's name or id text closes it
    kDefaultAction = 2,  // Enter or Escape that no default or cancel button took
    kButtonPress = 3,
    kPressAnyKey = 4,  // "mouse:up", or "raw:" and the key code byte
    kQuitNow = 5,
    kModalClosed = 6,  // named with the closing modal window's id text
    kTextEditChanged = 7,
    kCommandOnly = 8,  // "LuaAction:" and the button's name
    kSliderValChanged = 9,
    kSliderMouseUp = 10,
    kSliderPageUp = 11,
    kSliderPageDown = 12,
    kUserMessageBase = 1000,
};

// What windows, buttons, modal windows and scripts tell each other. A message
// lives on the heap and belongs to whoever holds it: the poster, then the
// window manager's queue, then the delivery, which deletes it once a window
// took it; one that reaches the window script is handed over to the script.
class TMessage {
public:
    TMessage(int32_t type, TString name, void* data);
    virtual ~TMessage() = default;
    TMessage(const TMessage&) = delete;
    TMessage& operator=(const TMessage&) = delete;

    static TClassId ClassId();
    virtual const char* GetClassName() const { return "TMessage"; }
    virtual bool IsKindOf(TClassId id) const { return id == ClassId(); }

    int32_t GetType() const { return mType; }
    const TString& GetName() const { return mName; }
    // For a message posted to the window manager: the target window (null for
    // none).
    void* GetData() const { return mData; }
    void SetData(void* data) { mData = data; }

protected:
    int32_t mType;
    TString mName;
    void* mData;
};
