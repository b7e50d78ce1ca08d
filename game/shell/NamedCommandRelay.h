#pragma once

#include "core/windows/MessageListener.h"

// Hands a named command that a game window posts without a target (a
// TMessage of type 1) to the screen's script when the script has taken it:
// the screen's file puts a function under the command's name in the global
// table "gNamedCommands", and the function runs as a button's command does.
// Any other message goes on its way: a named command that the script has
// not taken still closes the modal window of that name.
class CNamedCommandRelay : public TMessageListener {
public:
    bool OnMessage(TMessage* message) override;
};
