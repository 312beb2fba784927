// The scene helper every scene calls: one instance, created on first use and never freed, engine thread
// only. Its operations come in fourteen concerns, each declared in a header of its own beside this one, and
// NodeHelper carries them all: touch binding (NodeHelperTouch.h, with _EventParams), the screen lock
// (NodeHelperLock.h), delayed calls (NodeHelperDelay.h), lookups (NodeHelperLookup.h), layouts and timelines
// (NodeHelperLayout.h), widget margins (NodeHelperMargin.h), bones (NodeHelperBone.h), the hint sprite
// (NodeHelperHint.h), screen capture (NodeHelperCapture.h), debug aids (NodeHelperDebug.h), random numbers
// (NodeHelperChance.h), the clock and dates (NodeHelperClock.h), stored flags (NodeHelperFlags.h) and text
// (NodeHelperText.h). Callers write NodeHelper::getInstance()->lockScreen(), NodeHelper::_EventParams,
// NodeHelper::LOCK_TAG; the concern classes are not made on their own.
#pragma once

#include "component/helper/NodeHelperBone.h"
#include "component/helper/NodeHelperCapture.h"
#include "component/helper/NodeHelperChance.h"
#include "component/helper/NodeHelperClock.h"
#include "component/helper/NodeHelperDebug.h"
#include "component/helper/NodeHelperDelay.h"
#include "component/helper/NodeHelperFlags.h"
#include "component/helper/NodeHelperHint.h"
#include "component/helper/NodeHelperLayout.h"
#include "component/helper/NodeHelperLock.h"
#include "component/helper/NodeHelperLookup.h"
#include "component/helper/NodeHelperMargin.h"
#include "component/helper/NodeHelperText.h"
#include "component/helper/NodeHelperTouch.h"

class NodeHelper : public NodeHelperTouch,
                   public NodeHelperLock,
                   public NodeHelperDelay,
                   public NodeHelperLookup,
                   public NodeHelperLayout,
                   public NodeHelperMargin,
                   public NodeHelperBone,
                   public NodeHelperHint,
                   public NodeHelperCapture,
                   public NodeHelperDebug,
                   public NodeHelperChance,
                   public NodeHelperClock,
                   public NodeHelperFlags,
                   public NodeHelperText {
  public:
    static NodeHelper* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // --- platform -------------------------------------------------------------------------------------
    bool isAndroidSystem() const { return true; }
    bool isiPhoneSystem() const { return false; }

  private:
    NodeHelper() = default;
    ~NodeHelper() = default;
    NodeHelper(const NodeHelper&) = delete;
    NodeHelper& operator=(const NodeHelper&) = delete;

    static NodeHelper* _pHelper;
};
