// The text field: an editable string with a placeholder shown while it is empty and an optional maximum
// length in characters (UTF-8 aware). There is no soft keyboard here: callers (and tests) type through
// insertText / deleteBackward, each reported to the event callback. Touch-enabled from creation.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextField : public Widget {
  public:
    enum class EventType { ATTACH_WITH_IME = 0, DETACH_WITH_IME = 1, INSERT_TEXT = 2, DELETE_BACKWARD = 3 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(TextField)
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;

    // Cut to the maximum length when one is on.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }
    void setFontName(const std::string& name) { _display->setFontName(name); }
    void setFontSize(float size) { _display->setFontSize(size); }
    void setTextColor(const Color4B& color) { _display->setTextColor(color); }
    // Typing: appends what fits and reports INSERT_TEXT; removes the last character and reports
    // DELETE_BACKWARD (nothing when empty).
    void insertText(const std::string& text);
    void deleteBackward();
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }
    Text* getDisplay() const { return _display; }

  protected:
    TextField() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void refresh();
    void report(EventType type);

    Text* _display = nullptr;  // child
    std::string _text;
    std::string _placeholder;
    bool _maxLengthEnabled = false;
    int _maxLength = 0;
    EventCallback _eventCallback;
};

// The number of UTF-8 characters in `text` (continuation bytes are not counted).
size_t utf8Length(const std::string& text);
// The first `count` UTF-8 characters of `text`.
std::string utf8Prefix(const std::string& text, size_t count);

}  // namespace ui
}  // namespace engine
