// The two Java services that advertise other games: the maker's own more-games service (a floating button
// and a page) and the partner firm's (a small icon, a page, and an offer wall that pays a reward number).
// Engine thread, except the offer-wall reward, which runs on the Java thread that reports it.
#pragma once

#include <functional>

class ZNMGManager {
  public:
    // Kinds of more-games button or page, and how the page is shown; passed to Java as ints unchanged. Any
    // int may arrive, so both hold every int (a fixed underlying type), not only the values named here.
    enum MGType : int {
        MG_TYPE_DEFAULT = 0,
    };
    enum ShownType : int {
        SHOWN_TYPE_DEFAULT = 0,
    };

    static ZNMGManager* getInstance();

    void showMoreGameButton(MGType type);
    void hideMoreGameButton(MGType type);
    void showMoreGame(MGType type, ShownType shown);
    void hideMoreGame();

    void showMoreGameVarnik();
    // The icon at (x, y) with the size width by height; Java takes the size first.
    void showMoreIconVarnik(int x, int y, int width, int height);
    void hideMoreIconVarnik();
    // Opens the offer wall; `callback` hears each reward number exactly as Java reports it, on the Java
    // thread: it may only hand the number over, never touch the scene graph.
    void showIntegralWall(std::function<void(int)> callback);
    // False, without asking Java.
    bool hasMoreGame();
    bool hasIntegralWall();

  private:
    ZNMGManager() = default;
};
