// The academy map's award popup ("res/award2.csb"): it shows what it grants, either 1 to 10 stars or one
// dormitory decoration the player does not own yet, and "btn_get" takes it: the stars fly into the map's
// star counter (the wallet, with a log line, when the scene shows none), the decoration is stored at once
// and counted under the stored int "map_gifts_num". At most one is open (getShown()); it grants once, and
// leaves the back key to the map. Engine thread only.
#pragma once

#include "depends/component/ui/PopupHelper.h"
#include "depends/component/ui/StudioLayer.h"

class MapAwardLayer : public StudioLayer {
  public:
    static constexpr const char* LAYOUT = "res/award2.csb";
    // The decorations this popup has granted, over every launch.
    static constexpr const char* GIFTS_KEY = "map_gifts_num";
    static constexpr int MIN_STARS = 1;
    static constexpr int MAX_STARS = 10;

    // What an award grants: a decoration, or `stars` stars.
    struct Award {
        bool decoration = false;
        int stars = 0;
    };

    // A decoration in one case of two while one is left to own, else MIN_STARS to MAX_STARS stars, each
    // as likely (the game's chance draws).
    static Award drawAward();
    // With no award open: a new one granting `award` on `parent` at z-order 200, its entry played and the
    // pop sound. Answers the open popup (null when none could be made).
    static MapAwardLayer* showInNode(engine::Node* parent, const Award& award);
    // A popup handed to the release pool; null when the layout cannot be loaded.
    static MapAwardLayer* create(const Award& award);
    static MapAwardLayer* getShown() { return m_pMapAwardLayer.get(); }

    // The layout, showing the award: the star or the decoration, "+<n>" and its name.
    virtual bool init(const Award& award);
    const Award& getAward() const { return _award; }

    // "award_in" once, then "award_standby" looping.
    void showAward();
    // "btn_get"'s touch end: the click, the award granted (once), then "award_out", at whose end it goes.
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The back key goes on to the map.
    bool onBackKeyDown() override { return false; }

  protected:
    MapAwardLayer() = default;
    using StudioLayer::init;

  private:
    void grant();

    Award _award;
    bool _taken = false;

    static PopupSlot<MapAwardLayer> m_pMapAwardLayer;
};
