#pragma once

class TMessage;

// Offered each message posted without a target before the focus window.
class TMessageListener {
public:
    virtual ~TMessageListener() = default;
    // True takes the message (the window manager then deletes it).
    virtual bool OnMessage(TMessage* message) = 0;
};
