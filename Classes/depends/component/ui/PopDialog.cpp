// The confirm dialog: one open at a time through its popup slot.
#include "depends/component/ui/PopDialog.h"

#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/screen/ZNVisibleRect.h"
#include "engine/scene/ActionEase.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/ui/Timeline.h"

using engine::Node;
using engine::Vec2;

namespace {

// Runs a yes/no dialog through one static slot: showInNode builds it, puts it on the parent, hands
// it both functions and starts the pop. A tap on either button goes to dialogClose, which sets
// _closing and queues the fade, the flight and finishClosing as one sequence on the panel.
// finishClosing runs the chosen function while the slot is still taken, so a showInNode call
// inside that function is dropped unless it calls clearDialog first.
constexpr const char* DEFAULT_LAYOUT = "res/popup.csb";
constexpr const char* PANEL_NAME = "Panel_1";
constexpr const char* CONFIRM_NAME = "btn_confirm";
constexpr const char* CANCEL_NAME = "btn_cancel";
constexpr int DIALOG_Z_ORDER = 200;
constexpr float POP_SCALE = 1.2f;
constexpr float POP_SECONDS = 0.2f;
constexpr float SETTLE_SECONDS = 0.1f;
constexpr float FADE_SECONDS = 0.2f;
constexpr float FLY_SECONDS = 0.5f;

void playClick() {
    ZNAudioUtil::getInstance()->playEffect(ZNAudioUtil::CLICK_SOUND, false);
}

}  // namespace

PopupSlot<PopDialog> PopDialog::m_pPopDialog;

void PopDialog::showInNode(Node* parent, const std::string& animation, Callback yes, Node* anchorNode,
                           Callback no, const std::string& layoutPath) {
    if (!m_pPopDialog.isEmpty() || !parent) {
        return;
    }
    PopDialog* dialog = create(layoutPath, anchorNode);
    if (!dialog) {
        return;
    }
    PopupHelper::putOn(parent, DIALOG_Z_ORDER, dialog, &m_pPopDialog);
    dialog->setYesBtnCall(std::move(yes));
    dialog->setNoBtnCall(std::move(no));
    dialog->dialogShow(animation);
}

void PopDialog::clearDialog() {
    // The pointer is read before the slot is emptied, since get() answers null afterwards.
    if (PopDialog* dialog = m_pPopDialog.get()) {
        m_pPopDialog.clear();
        dialog->removeFromParent();
    }
}

PopDialog* PopDialog::create(const std::string& layoutPath, Node* anchorNode) {
    auto* dialog = new PopDialog();
    return PopupHelper::created(dialog, dialog->initWithLayout(layoutPath, anchorNode));
}

bool PopDialog::initWithLayout(const std::string& layoutPath, Node* anchorNode) {
    if (!initWithCSBFile(layoutPath.empty() ? DEFAULT_LAYOUT : layoutPath) || !getRootNode()) {
        return false;
    }
    if (anchorNode) {
        // The anchor's centre becomes a world point now, so the anchor node is not kept and may
        // move or go before the dialog closes.
        _hidePosition = anchorNode->convertToWorldSpace(anchorNode->getContentCentre());
    } else {
        _hidePosition = ZNVisibleRect::getPosition(320, 480, BORDER_CENTER, BORDER_CENTER);
    }
    _panel = findViewByName<Node*>(getRootNode(), PANEL_NAME);
    if (!_panel) {
        return false;
    }
    // With the anchor in the middle the panel grows and shrinks about its centre, and that centre
    // is what lands on the hide position.
    _panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    _panel->setIgnoreAnchorPointForPosition(false);
    return true;
}

void PopDialog::dialogShow(const std::string& animation) {
    if (getActionTimeLine() && !animation.empty()) {
        getActionTimeLine()->play(animation, false);
    }
    _panel->runAction(engine::Sequence::create(engine::ScaleTo::create(POP_SECONDS, POP_SCALE),
                                               engine::ScaleTo::create(SETTLE_SECONDS, 1.0f)));
}

void PopDialog::dialogClose(bool yes) {
    if (_closing) {
        return;
    }
    _closing = true;
    // A tap within the first 0.3 s finds the pop still running; its scale steps would work against
    // the shrink.
    _panel->stopAllActions();
    // The hide position is in world space; the panel moves in its parent's.
    const Vec2 target = _panel->getParent()->convertToNodeSpace(_hidePosition);
    _panel->runAction(engine::Sequence::create(
        engine::FadeOut::create(FADE_SECONDS),
        engine::Spawn::create(engine::EaseBackIn::create(engine::MoveTo::create(FLY_SECONDS, target)),
                              engine::EaseBackIn::create(engine::ScaleTo::create(FLY_SECONDS, 0.0f))),
        engine::CallFunc::create([this, yes] { finishClosing(yes); })));
}

void PopDialog::finishClosing(bool yes) {
    // The function may call clearDialog, which takes the dialog off its parent; the guard keeps
    // the object alive for the slot test below.
    engine::RetainGuard keep(this);
    // A copy, so the function stays whole while it runs even if it sets a new one on this dialog.
    const Callback callback = yes ? _yesCallback : _noCallback;
    if (callback) {
        callback();
    }
    // A function that cleared this dialog and opened another leaves the new one alone.
    if (m_pPopDialog.get() == this) {
        m_pPopDialog.clear();
        removeFromParent();
    }
}

void PopDialog::onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* node = dynamic_cast<Node*>(sender);
    // dialogClose ignores repeated taps as well, but testing _closing here also keeps the click
    // sound from playing again.
    if (type != engine::ui::TouchEventType::ENDED || !node || _closing) {
        return;
    }
    if (node->getName() == CONFIRM_NAME) {
        playClick();
        dialogClose(true);
    } else if (node->getName() == CANCEL_NAME) {
        dialogClose(false);
        playClick();
    }
}
