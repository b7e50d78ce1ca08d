#pragma once

#include <memory>

#include "core/windows/widgets/Button.h"

class TLuaFunction;

// A button's script command: each click hands the function to the window
// script with a "LuaAction:" message, after defining GetButtonName so that
// the function can ask which button ran it.
class TButton::LuaAction : public TButton::Action {
public:
    explicit LuaAction(std::unique_ptr<TLuaFunction> function);
    ~LuaAction() override;

    void Run(TButton& button) override;

private:
    std::unique_ptr<TLuaFunction> mFunction;
};
