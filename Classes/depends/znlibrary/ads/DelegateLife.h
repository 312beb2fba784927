// The base of every listener interface a DelegateManager holds: a token that ends with the listener, so the
// registry, and every list saved from it, can tell a listener that still exists from one that has gone (or
// from a new one built at the same address) without touching it. Engine thread only.
#pragma once

#include <memory>

class DelegateLife {
  public:
    // Observes the listener's token; it expires when the listener is destroyed.
    std::weak_ptr<const void> lifeToken() const {
        if (!_life) {
            _life = std::make_shared<char>(0);
        }
        return _life;
    }

  protected:
    DelegateLife() = default;
    // A copy is another listener: it gets a token of its own, and an assignment keeps each side's token.
    DelegateLife(const DelegateLife& /*other*/) {}
    DelegateLife& operator=(const DelegateLife& /*other*/) { return *this; }
    ~DelegateLife() = default;

  private:
    // Made on first use, so a listener that never registers allocates nothing.
    mutable std::shared_ptr<const char> _life;
};
