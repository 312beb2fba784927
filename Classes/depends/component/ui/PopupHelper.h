// What the game's popups share: the second step of a popup's `create`, putting a new popup on its parent at
// its z-order (then its own show step and the pop sound), and the slot that names the one popup of a kind
// on screen. The slot holds its popup weakly: it reads null from the moment the popup goes, however it went
// (closed, or destroyed with its parent), so no destructor has to clear it. Engine thread only.
//
//     PopupSlot<MyPopup> MyPopup::m_pMyPopup;  // a static member, when only one may be open
//
//     MyPopup* MyPopup::create(...) {
//         auto* popup = new MyPopup();
//         return PopupHelper::created(popup, popup->init(...));
//     }
//     MyPopup* MyPopup::showInNode(Node* parent, ...) {
//         if (m_pMyPopup.isEmpty() && parent) {
//             if (MyPopup* popup = create(...)) {
//                 PopupHelper::showOn(parent, Z_ORDER, popup, &MyPopup::showMyPopup, &m_pMyPopup);
//             }
//         }
//         return m_pMyPopup.get();
//     }
#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"

// The popup of a kind on screen, or none.
template <class Popup>
class PopupSlot {
  public:
    // The popup shown, or null once it has gone (or when none was set).
    Popup* get() const { return _shown.get(); }
    bool isEmpty() const { return _shown.expired(); }
    void set(Popup* popup) { _shown.reset(popup); }
    // Forgets the popup (it stays where it is).
    void clear() { _shown.reset(); }

  private:
    engine::WeakPtr<Popup> _shown;
};

class PopupHelper {
    // Keeps a parameter out of template argument deduction, so the popup's type comes from the popup alone
    // and a null show step or slot can be passed.
    template <class T>
    struct Given {
        using type = T;
    };

  public:
    // A popup's show step: an operation of its own without arguments.
    template <class Popup>
    using ShowStep = typename Given<void (Popup::*)()>::type;
    template <class Popup>
    using Slot = typename Given<PopupSlot<Popup>*>::type;

    // The end of a popup's create: `popup`, just made with new, handed to the release pool when its
    // initialiser answered true (`initialised`); deleted otherwise, and null.
    template <class Popup>
    static Popup* created(Popup* popup, bool initialised) {
        if (!initialised) {
            delete popup;
            return nullptr;
        }
        popup->autorelease();
        return popup;
    }

    // Makes the popup the slot's (when a slot is given) and adds it to `parent` at `z`. No sound: for a
    // popup whose show step and sound come in an order of its own.
    template <class Popup>
    static Popup* putOn(engine::Node* parent, int z, Popup* popup, Slot<Popup> slot = nullptr) {
        if (slot != nullptr) {
            slot->set(popup);
        }
        parent->addChild(popup, z);
        return popup;
    }

    // putOn, then the popup's `show` step (when given), then the pop sound.
    template <class Popup>
    static Popup* showOn(engine::Node* parent, int z, Popup* popup, ShowStep<Popup> show = nullptr,
                         Slot<Popup> slot = nullptr) {
        putOn(parent, z, popup, slot);
        if (show != nullptr) {
            (popup->*show)();
        }
        playPopSound();
        return popup;
    }

    // assetnames::POP_SOUND, once.
    static void playPopSound();
};
