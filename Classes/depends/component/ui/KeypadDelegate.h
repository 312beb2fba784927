// What a layer of the back-key chain answers when the back key is released: true when it handled the key
// (the walk stops there), false to let it pass to the layers below.
#pragma once

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    virtual bool onBackKeyDown() { return false; }
};
