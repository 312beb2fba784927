// The GIF decoder: reads a whole file through giflib from memory and composes any frame into its canvas,
// honouring delays, the transparent colour and the disposal methods. The read callback never reads past the
// file's bytes, so a truncated or hostile file is refused (logged) rather than overrun. Plain heap object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "component/extend/gif/GifFrame.h"
#include "component/extend/gif/Movie.h"

struct GifFileType;
struct SavedImage;

class GIFMovie : public Movie {
  public:
    // A decoder of the asset at `path` (through the search paths), or null when it cannot be read.
    static GIFMovie* create(const std::string& path);
    // A decoder of GIF bytes already in memory (copied as needed; `bytes` may go once this returns), or null
    // when they cannot be decoded. A file that lacks only its closing byte is read with the frames whose data
    // is whole (logged). `name` only labels log lines.
    static GIFMovie* createWithData(const uint8_t* bytes, size_t size, const std::string& name = "in memory");
    ~GIFMovie() override;

    // Frames in the file; 0 without a file.
    int getGifCount() const;
    int getCurrentIndex() const { return _currentIndex; }
    // Composes frame `index` into the decoder's canvas and answers it with its delay and index; the empty
    // frame when there is no such frame or it cannot be composed.
    GifFrame getGifFrameByIndex(uint32_t index);

    // The frame's delay in milliseconds: its first graphic control block's, at least 50 ms.
    static uint32_t frameDelay(const SavedImage& frame);

  protected:
    GIFMovie() = default;
    virtual bool init(const std::string& path);
    bool initWithData(const uint8_t* bytes, size_t size, const std::string& name);

    bool onGetInfo(Info* info) override;
    bool onSetTime(uint32_t ms) override;
    bool onGetBitmap(Bitmap* bitmap) override;

  private:
    // giflib's whole read of the bytes, or null (logged unless `quiet`).
    static GifFileType* slurp(const uint8_t* bytes, size_t size, const std::string& name, bool quiet);
    struct Control {
        bool transparent = false;
        int transparentIndex = -1;
        int disposal = 0;
    };
    static Control frameControl(const SavedImage& frame);
    static bool willBeCleared(const SavedImage& frame);
    void disposeFrame(Bitmap* bitmap, const SavedImage& previous, const SavedImage& next);
    void drawFrame(Bitmap* bitmap, const SavedImage& frame) const;

    GifFileType* _gif = nullptr;
    int _currentIndex = -1;
    int _lastDrawIndex = -1;
    Bitmap _backup;
    Rgba _paintingColor;
};
