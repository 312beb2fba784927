// The layout reader: guarded JSON parsing, node building by type, common fields, components, nested
// layouts and the timeline section.
#include "engine/ui/LayoutReader.h"

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/internal/JsonTextCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Component.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace ui {

using Json = nlohmann::json;

namespace {

// Turns layout JSON into a node tree or a timeline. A Reading checks and parses the text, then
// build() creates a node by its type name, applies common fields and components, and recurses into
// the children. A bad field records an error and answers a fallback, so reading can run on until
// the next failed() check turns the result into null. Included layouts get a Reading of their own
// that shares the node count and the stack of open paths. Creators registered from outside live in
// this static map, built on first use so that other static initialisers can register.
std::map<std::string, LayoutReader::NodeCreator>& creators() {
    static std::map<std::string, LayoutReader::NodeCreator> registry;
    return registry;
}

// The text of the layout file at `jsonPath`, read only when its size is within the cap. Empty with
// `problem` set when it is missing, too large or empty.
std::string readLayoutFile(const std::string& jsonPath, std::string& problem) {
    FileUtils* files = FileUtils::getInstance();
    if (jsonPath.empty() || !files->isFileExist(jsonPath)) {
        problem = "the file '" + jsonPath + "' is missing";
        return std::string();
    }
    int64_t size = files->getFileSize(jsonPath);
    // A negative size is refused before the cast to unsigned, where it would turn into a huge
    // number.
    if (size < 0 || uint64_t(size) > LayoutReader::MAX_FILE_BYTES) {
        problem = "it is larger than the limit of " + std::to_string(LayoutReader::MAX_FILE_BYTES) + " bytes";
        return std::string();
    }
    std::string text = files->getStringFromFile(jsonPath);
    if (text.empty()) {
        problem = "the file '" + jsonPath + "' is empty";
    }
    return text;
}

// One read of one document. The first problem found is kept; everything after it is skipped.
class Reading {
  public:
    // The count and the stack are borrowed, not owned: they belong to readNode or readTimeline,
    // are shared by all nested readings, and must outlive them.
    Reading(std::string name, int includeDepth, int* nodeCount, std::vector<std::string>* includeStack)
        : _name(std::move(name)), _includeDepth(includeDepth), _nodeCount(nodeCount), _stack(includeStack) {}

    bool failed() const { return !_error.empty(); }
    void fail(const std::string& what) {
        if (_error.empty()) {
            _error = what;
        }
    }
    void report() const { log("The layout '%s' cannot be read: %s.", _name.c_str(), _error.c_str()); }

    bool parse(const std::string& text, Json& out) {
        // The limits are checked on the raw text, before a document is built from it. The depth
        // limit also bounds the recursion in build() and toValue(), which go one call deeper per
        // nested value.
        switch (checkJsonText(text, LayoutReader::MAX_FILE_BYTES, LayoutReader::MAX_DEPTH)) {
            case JsonTextCheck::TOO_LARGE:
                fail("it is larger than the limit of " + std::to_string(LayoutReader::MAX_FILE_BYTES) +
                     " bytes");
                return false;
            case JsonTextCheck::TOO_DEEP:
                fail("it nests deeper than " + std::to_string(LayoutReader::MAX_DEPTH) + " levels");
                return false;
            case JsonTextCheck::ACCEPTED:
                break;
        }
        // The last argument turns exceptions off: bad text gives a discarded value, tested next,
        // instead of a throw.
        out = Json::parse(text, nullptr, false);
        if (out.is_discarded()) {
            fail("it is not valid JSON");
            return false;
        }
        if (!out.is_object()) {
            fail("its top level is not an object");
            return false;
        }
        return true;
    }

    // The node tree of the document `text`: its 'root' object, built. Null when the read fails.
    Node* buildDocument(const std::string& text) {
        Json doc;
        if (!parse(text, doc)) {
            return nullptr;
        }
        // The pointer leads into doc, so the whole tree has to be built before this method returns
        // and doc is destroyed.
        const Json* root = field(doc, "root");
        if (!root || !root->is_object()) {
            fail("it has no 'root' object");
            return nullptr;
        }
        return build(*root);
    }

    // --- typed field access: absent answers the fallback, present but wrong fails the read ---------------
    const Json* field(const Json& object, const char* key) {
        // A JSON null counts as absent, so "size": null reads the same as no size at all and does
        // not fail the read.
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    double number(const Json& object, const char* key, double fallback, double low, double high) {
        const Json* value = field(object, key);
        if (!value) {
            return fallback;
        }
        if (!value->is_number()) {
            fail(std::string("the field '") + key + "' is not a number");
            return fallback;
        }
        double d = value->get<double>();
        // Both bounds are inclusive. The finite test is needed because a NaN would pass both
        // comparisons.
        if (!std::isfinite(d) || d < low || d > high) {
            fail(std::string("the field '") + key + "' is out of range");
            return fallback;
        }
        return d;
    }
    int integer(const Json& object, const char* key, int fallback, int low, int high) {
        double d = number(object, key, fallback, low, high);
        // The range was checked in number(), so the cast below cannot overflow. 3.0 is accepted as
        // 3, while 2.5 fails the read.
        if (d != std::floor(d)) {
            fail(std::string("the field '") + key + "' is not a whole number");
            return fallback;
        }
        return int(d);
    }
    bool boolean(const Json& object, const char* key, bool fallback) {
        const Json* value = field(object, key);
        if (!value) {
            return fallback;
        }
        if (!value->is_boolean()) {
            fail(std::string("the field '") + key + "' is not true or false");
            return fallback;
        }
        return value->get<bool>();
    }
    std::string text(const Json& object, const char* key, const std::string& fallback = "") {
        const Json* value = field(object, key);
        if (!value) {
            return fallback;
        }
        if (!value->is_string()) {
            fail(std::string("the field '") + key + "' is not a text");
            return fallback;
        }
        return value->get<std::string>();
    }
    // A text that names a file (a picture, a font, a sound, a particle system, an included layout). A NUL
    // inside would name the file before it to the system while caches key the whole text, so it fails the
    // read.
    std::string fileName(const Json& object, const char* key) {
        std::string name = text(object, key);
        if (name.find('\0') != std::string::npos) {
            fail(std::string("the field '") + key + "' names a file with a NUL byte in it");
            return "";
        }
        return name;
    }
    // A fixed-length array of numbers.
    bool numbers(const Json& object, const char* key, float* out, size_t count, double low, double high) {
        const Json* value = field(object, key);
        if (!value) {
            // False without an error means the field is absent; a wrong field also answers false
            // but fails the read. Callers that need the value must report the absent case
            // themselves.
            return false;
        }
        if (!value->is_array() || value->size() != count) {
            fail(std::string("the field '") + key + "' is not an array of " + std::to_string(count) +
                 " numbers");
            return false;
        }
        for (size_t i = 0; i < count; ++i) {
            const Json& item = (*value)[i];
            double d = item.is_number() ? item.get<double>() : std::numeric_limits<double>::quiet_NaN();
            if (!std::isfinite(d) || d < low || d > high) {
                fail(std::string("the field '") + key + "' holds a bad number");
                return false;
            }
            // Items are written as they pass, so [1, 2, "x"] leaves 1 and 2 in the output although
            // the call answers false.
            out[i] = float(d);
        }
        return true;
    }
    bool vec2(const Json& object, const char* key, Vec2& out, double low, double high) {
        float v[2];
        if (!numbers(object, key, v, 2, low, high)) {
            return false;
        }
        // The output is assigned after both numbers have passed, so on false the caller's value is
        // unchanged.
        out = Vec2(v[0], v[1]);
        return true;
    }
    bool color(const Json& object, const char* key, Color3B& out) {
        float v[3];
        if (!numbers(object, key, v, 3, 0, 255)) {
            return false;
        }
        // The range 0 to 255 makes the casts fit; fractions are cut off, so 127.9 becomes 127.
        out = Color3B(uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]));
        return true;
    }

    // Converts parsed JSON into the engine's own value type for creators registered from outside,
    // copying nested arrays and objects by recursion.
    Value toValue(const Json& j) {
        switch (j.type()) {
            case Json::value_t::boolean:
                return Value(j.get<bool>());
            case Json::value_t::number_integer:
            case Json::value_t::number_unsigned:
            case Json::value_t::number_float:
                // Whole numbers become doubles too, so a creator that expects an integer has to
                // convert it. A JSON null ends in the default case as an empty Value.
                return Value(j.get<double>());
            case Json::value_t::string:
                return Value(j.get<std::string>());
            case Json::value_t::array: {
                ValueVector items;
                for (const Json& item : j) {
                    items.push_back(toValue(item));
                }
                return Value(std::move(items));
            }
            case Json::value_t::object: {
                ValueMap map;
                for (auto it = j.begin(); it != j.end(); ++it) {
                    map[it.key()] = toValue(it.value());
                }
                return Value(std::move(map));
            }
            default:
                return Value();
        }
    }

    // --- nodes -------------------------------------------------------------------------------------------
    Node* build(const Json& j);
    Timeline* buildTimeline(const Json& j);

  private:
    // How the reader builds one of its own node types from the node's fields.
    using OwnType = Node* (Reading::*)(const Json& j);
    static const std::map<std::string, OwnType>& ownTypes();
    Node* readPlainNode(const Json& j);
    Node* readWidget(const Json& j);
    Node* readButton(const Json& j);
    Node* readCheckBox(const Json& j);
    Node* readText(const Json& j);
    Node* readTextAtlas(const Json& j);
    Node* readTextField(const Json& j);
    Node* readSlider(const Json& j);
    Node* readLoadingBar(const Json& j);
    Node* readImageView(const Json& j);
    template <class Panel>
    Node* readPanel(const Json& j);
    Node* readSprite(const Json& j);
    Node* readParticle(const Json& j);
    Node* readIncludedFile(const Json& j);

    Node* create(const std::string& type, const Json& j);
    void applyCommon(Node* node, const Json& j);
    void applyComponents(Node* node, const Json& j);
    void fillWidget(Widget* widget, const std::string& type, const Json& j);
    void fillPanel(Layout* panel, const Json& j);
    Node* include(const std::string& path);

    std::string _name;
    std::string _error;
    int _includeDepth = 0;
    int* _nodeCount = nullptr;
    std::vector<std::string>* _stack = nullptr;
};

TextureResType resourceType(Reading& r, const Json& j) {
    std::string kind = r.text(j, "resourceType", "file");
    if (kind != "file" && kind != "frame") {
        // After an unknown kind the function still answers LOCAL, so the caller can finish its
        // node; build() then sees the error and drops the node.
        r.fail("the field 'resourceType' is neither \"file\" nor \"frame\"");
    }
    return kind == "frame" ? TextureResType::PLIST : TextureResType::LOCAL;
}

// --- the reader's own node types: one function each, found by type name -----------------------------------

Node* Reading::readPlainNode(const Json&) {
    return ComponentNode::create();
}

Node* Reading::readWidget(const Json&) {
    return Widget::create();
}

Node* Reading::readButton(const Json& j) {
    Button* button = Button::create();
    TextureResType res = resourceType(*this, j);
    button->loadTextures(fileName(j, "normal"), fileName(j, "pressed"), fileName(j, "disabled"), res);
    button->setPressedActionEnabled(boolean(j, "pressedAction", false));
    std::string title = text(j, "title");
    // The other title fields are read just for a non-empty title, so a bad "titleFontSize" on a
    // button without a title goes unnoticed.
    if (!title.empty()) {
        button->setTitleFontName(fileName(j, "titleFont"));
        button->setTitleFontSize(float(number(j, "titleFontSize", 20, 1, 1000)));
        // color() leaves its output alone when the field is absent, so the title stays white by
        // default.
        Color3B c = Color3B::WHITE;
        color(j, "titleColor", c);
        button->setTitleColor(c);
        button->setTitleText(title);
    }
    return button;
}

Node* Reading::readCheckBox(const Json& j) {
    CheckBox* box = CheckBox::create();
    box->loadTextures(fileName(j, "background"), fileName(j, "backgroundSelected"), fileName(j, "cross"),
                      fileName(j, "backgroundDisabled"), fileName(j, "crossDisabled"),
                      resourceType(*this, j));
    box->setSelected(boolean(j, "selected", false));
    return box;
}

Node* Reading::readText(const Json& j) {
    Text* label =
        Text::create(text(j, "text"), fileName(j, "font"), float(number(j, "fontSize", 20, 1, 1000)));
    float c[4] = {255, 255, 255, 255};
    if (!numbers(j, "textColor", c, 4, 0, 255)) {
        numbers(j, "textColor", c, 3, 0, 255);
    }
    label->setTextColor(Color4B(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]), uint8_t(c[3])));
    // The range 0 to 2 is enforced before the cast, so no other number reaches the enum.
    label->setTextHorizontalAlignment(TextHAlignment(integer(j, "hAlign", 0, 0, 2)));
    label->setTextVerticalAlignment(TextVAlignment(integer(j, "vAlign", 0, 0, 2)));
    Vec2 area;
    if (vec2(j, "areaSize", area, 0, LayoutReader::MAX_COORDINATE)) {
        label->setTextAreaSize(Size(area.x, area.y));
    }
    return label;
}

Node* Reading::readTextAtlas(const Json& j) {
    return TextAtlas::create(text(j, "text"), fileName(j, "picture"), integer(j, "itemWidth", 0, 0, 4096),
                             integer(j, "itemHeight", 0, 0, 4096), text(j, "startChar", "0"));
}

Node* Reading::readTextField(const Json& j) {
    TextField* field = TextField::create(text(j, "placeholder"), fileName(j, "font"),
                                         float(number(j, "fontSize", 20, 1, 1000)));
    int maxLength = integer(j, "maxLength", 0, 0, 1000000);
    // An absent or zero "maxLength" leaves the length limit as the field was created. The limit is
    // set before the text, so it is in place when setString runs.
    if (maxLength > 0) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(maxLength);
    }
    field->setString(text(j, "text"));
    return field;
}

Node* Reading::readSlider(const Json& j) {
    Slider* slider = Slider::create();
    TextureResType res = resourceType(*this, j);
    slider->loadBarTexture(fileName(j, "bar"), res);
    slider->loadProgressBarTexture(fileName(j, "progressBar"), res);
    slider->loadSlidBallTextures(fileName(j, "ball"), fileName(j, "ballPressed"), fileName(j, "ballDisabled"),
                                 res);
    slider->setPercent(integer(j, "percent", 0, 0, 100));
    return slider;
}

Node* Reading::readLoadingBar(const Json& j) {
    LoadingBar* bar = LoadingBar::create();
    bar->loadTexture(fileName(j, "picture"), resourceType(*this, j));
    bar->setDirection(LoadingBar::Direction(integer(j, "direction", 0, 0, 1)));
    bar->setPercent(float(number(j, "percent", 100, -1e6, 1e6)));
    return bar;
}

Node* Reading::readImageView(const Json& j) {
    ImageView* image = ImageView::create();
    image->loadTexture(fileName(j, "picture"), resourceType(*this, j));
    return image;
}

template <class Panel>
Node* Reading::readPanel(const Json& j) {
    // One template serves all three panel types. The result is kept as a Layout, and fillPanel
    // finds out by dynamic_cast which of the scrolling fields apply.
    Layout* panel = Panel::create();
    fillPanel(panel, j);
    return panel;
}

Node* Reading::readSprite(const Json& j) {
    std::string picture = fileName(j, "picture");
    Sprite* sprite = picture.empty() ? nullptr : Sprite::create(picture);
    // An empty file name or a failed load gives an empty sprite, so a missing picture does not
    // fail the whole layout.
    return sprite ? sprite : Sprite::create();  // a missing picture is logged by the sprite
}

Node* Reading::readParticle(const Json& j) {
    std::string file = fileName(j, "file");
    Node* particles = file.empty() ? nullptr : ParticleSystemQuad::create(file);
    // When no particle system can be made, a plain node takes its place, so the entry's name,
    // position, children and components still have something to go on.
    return particles ? particles : ComponentNode::create();  // the particle system logs what failed
}

Node* Reading::readIncludedFile(const Json& j) {
    return include(fileName(j, "file"));
}

// Maps the "type" text, matched exactly and with case, to the member function that builds it. A
// new built-in type needs a reader function and an entry here.
const std::map<std::string, Reading::OwnType>& Reading::ownTypes() {
    static const std::map<std::string, OwnType> types = {
        {"Node", &Reading::readPlainNode},
        {"Widget", &Reading::readWidget},
        {"Button", &Reading::readButton},
        {"CheckBox", &Reading::readCheckBox},
        {"Text", &Reading::readText},
        {"TextAtlas", &Reading::readTextAtlas},
        {"TextField", &Reading::readTextField},
        {"Slider", &Reading::readSlider},
        {"LoadingBar", &Reading::readLoadingBar},
        {"ImageView", &Reading::readImageView},
        {"Panel", &Reading::readPanel<Layout>},
        {"ScrollView", &Reading::readPanel<ScrollView>},
        {"PageView", &Reading::readPanel<PageView>},
        {"Sprite", &Reading::readSprite},
        {"Particle", &Reading::readParticle},
        {"File", &Reading::readIncludedFile},
    };
    return types;
}

// A node of `type`: the reader's own types first, then the types registered from outside.
Node* Reading::create(const std::string& type, const Json& j) {
    // The built-in types are searched first, so a creator registered as "Button" from outside is
    // never called.
    auto own = ownTypes().find(type);
    if (own != ownTypes().end()) {
        return (this->*(own->second))(j);
    }
    auto it = creators().find(type);
    if (it == creators().end()) {
        fail("the node type '" + type + "' is not known");
        return nullptr;
    }
    // The creator gets a converted copy of all the entry's fields, "children" included. build()
    // still applies the common fields, components and children afterwards, so a creator that added
    // the children itself would have them twice.
    Node* node = it->second(toValue(j).asValueMap());
    if (!node) {
        fail("the creator of the node type '" + type + "' answered nothing");
    }
    return node;
}

void Reading::fillPanel(Layout* panel, const Json& j) {
    Color3B background;
    // Giving a background colour is what switches the solid background on; without the field the
    // panel keeps its own type and colour.
    if (color(j, "backgroundColor", background)) {
        panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel->setBackGroundColor(background);
    }
    panel->setBackGroundColorOpacity(uint8_t(integer(j, "backgroundOpacity", 255, 0, 255)));
    std::string image = fileName(j, "backgroundImage");
    if (!image.empty()) {
        panel->setBackGroundImage(image, resourceType(*this, j));
    }
    if (auto* scroll = dynamic_cast<ScrollView*>(panel)) {
        // For a page view "direction" and "bounce" are not read, so it keeps its own settings.
        // "clipping" is likewise read just for panels that do not scroll.
        if (!dynamic_cast<PageView*>(panel)) {
            scroll->setDirection(ScrollView::Direction(integer(j, "direction", 1, 0, 3)));
            scroll->setBounceEnabled(boolean(j, "bounce", false));
        }
        scroll->setScrollBarEnabled(boolean(j, "scrollBar", true));
    } else {
        panel->setClippingEnabled(boolean(j, "clipping", false));
    }
}

Node* Reading::include(const std::string& path) {
    if (path.empty()) {
        fail("a 'File' node names no file");
        return nullptr;
    }
    // The top document has depth 0 and a layout it includes has depth 1, so MAX_INCLUDES levels
    // may be open below the top one.
    if (_includeDepth + 1 > LayoutReader::MAX_INCLUDES) {
        fail("layouts nest inside each other deeper than " + std::to_string(LayoutReader::MAX_INCLUDES));
        return nullptr;
    }
    std::string jsonPath = LayoutReader::jsonPathFor(path);
    // Only layouts still open are on the stack, so including one file twice side by side is
    // allowed, while a includes b includes a is refused. The JSON paths are compared, so "a.csb"
    // and "a.json" count as the same layout.
    for (const std::string& open : *_stack) {
        if (open == jsonPath) {
            fail("the layout '" + path + "' includes itself");
            return nullptr;
        }
    }
    std::string problem;
    std::string body = readLayoutFile(jsonPath, problem);
    if (body.empty()) {
        fail("the included layout '" + path + "' cannot be used: " + problem);
        return nullptr;
    }
    // The shared count makes the node limit apply to the whole tree over all files, not to each
    // file separately.
    Reading inner(jsonPath, _includeDepth + 1, _nodeCount, _stack);
    _stack->push_back(jsonPath);
    Node* node = inner.buildDocument(body);
    // The pop comes before the failure test so that the stack matches the open layouts again on
    // both ways out.
    _stack->pop_back();
    if (inner.failed()) {
        // The inner message is wrapped, so a fault two levels down is reported with the whole
        // chain of includes that led to it.
        fail("the included layout '" + path + "' is broken (" + inner._error + ")");
        return nullptr;
    }
    return node;
}

void Reading::applyCommon(Node* node, const Json& j) {
    const double big = LayoutReader::MAX_COORDINATE;
    auto* widget = dynamic_cast<Widget*>(node);
    std::string name = text(j, "name");
    if (!name.empty()) {
        node->setName(name);
    }
    // Tag, rotation, opacity and z order fall back to the node's present value, so the root of an
    // included layout keeps its own unless the 'File' entry sets them. "visible" and "enabled"
    // fall back to true instead and override what the included root had.
    node->setTag(integer(j, "tag", node->getTag(), -2147483647, 2147483647));
    Vec2 v;
    if (vec2(j, "anchor", v, -1000, 1000)) {
        node->setAnchorPoint(v);
    }
    Vec2 size;
    bool hasSize = vec2(j, "size", size, 0, big);
    // An explicit "ignoreSize" goes before the rule that a given size turns content adapting off.
    // The switch is set before the size itself is applied below.
    if (widget && j.contains("ignoreSize")) {
        widget->ignoreContentAdaptWithSize(boolean(j, "ignoreSize", true));
    } else if (widget && hasSize) {
        widget->ignoreContentAdaptWithSize(false);  // a size given in the layout is kept
    }
    // A "size" on a sprite is checked like any other but not applied.
    if (hasSize && !dynamic_cast<Sprite*>(node)) {
        node->setContentSize(Size(size.x, size.y));
    }
    if (vec2(j, "position", v, -big, big)) {
        node->setPosition(v);
    }
    float scale[2];
    if (const Json* s = field(j, "scale")) {
        // A single number scales both axes, as 2 does; a pair such as [2, 1] sets x and y
        // separately. Anything else fails the read in numbers().
        if (s->is_number()) {
            double d = number(j, "scale", 1, -1000, 1000);
            node->setScale(float(d));
        } else if (numbers(j, "scale", scale, 2, -1000, 1000)) {
            node->setScale(scale[0], scale[1]);
        }
    }
    node->setRotation(float(number(j, "rotation", double(node->getRotation()), -1e6, 1e6)));
    node->setVisible(boolean(j, "visible", true));
    node->setOpacity(uint8_t(integer(j, "opacity", node->getOpacity(), 0, 255)));
    Color3B c;
    if (color(j, "color", c)) {
        node->setColor(c);
    }
    node->setLocalZOrder(integer(j, "z", node->getLocalZOrder(), -1000000, 1000000));
    if (widget) {
        if (vec2(j, "percentPosition", v, -1000, 1000)) {
            widget->setPositionPercent(v);
        }
        if (vec2(j, "percentSize", v, 0, 1000)) {
            widget->setSizePercent(v);
        }
        float margin[4];
        // The four numbers are left, top, right and bottom, the order of the Margin constructor.
        if (numbers(j, "margin", margin, 4, -big, big)) {
            widget->setLayoutParameter(
                LayoutParameter::create(Margin(margin[0], margin[1], margin[2], margin[3])));
        }
        // Set just when the field is there, because the default differs by type: a check box is
        // touch-enabled by its init, a panel is not.
        if (j.contains("touchEnabled")) {
            widget->setTouchEnabled(boolean(j, "touchEnabled", false));
        }
        widget->setEnabled(boolean(j, "enabled", true));
        if (j.contains("userData")) {
            widget->setCustomProperty(text(j, "userData"));
        }
    }
    // This comes after the common "size", so the view's own size is already set when the inner
    // container gets its size.
    if (auto* scroll = dynamic_cast<ScrollView*>(node)) {
        if (vec2(j, "innerSize", v, 0, big)) {
            scroll->setInnerContainerSize(Size(v.x, v.y));
        }
    }
}

void Reading::applyComponents(Node* node, const Json& j) {
    const Json* list = field(j, "components");
    if (!list) {
        return;
    }
    if (!list->is_array()) {
        fail("the field 'components' is not an array");
        return;
    }
    // This may be null. It is tested inside the loop, so an empty "components" array is accepted
    // on a node that cannot hold any.
    auto* owner = dynamic_cast<ComponentOwner*>(node);
    for (const Json& item : *list) {
        if (!item.is_object()) {
            fail("a component is not an object");
            return;
        }
        std::string type = text(item, "type");
        Component* component = nullptr;
        if (type == "Audio") {
            component = AudioComponent::create(text(item, "name"), fileName(item, "file"),
                                               boolean(item, "loop", false));
        } else if (type == "ExtensionData") {
            component = ExtensionData::create(text(item, "customProperty"));
        } else {
            fail("the component type '" + type + "' is not known");
            return;
        }
        // A field that failed has answered a fallback, so the component is dropped here instead of
        // being attached half-read. It is autoreleased and needs no cleanup.
        if (failed()) {
            return;
        }
        if (!owner) {
            fail("a node of this type cannot hold components");
            return;
        }
        // The owner replaces by name, so of two entries with the same name the later one stays.
        owner->addComponent(component);
    }
}

Node* Reading::build(const Json& j) {
    if (failed()) {
        return nullptr;
    }
    if (!j.is_object()) {
        fail("a node is not an object");
        return nullptr;
    }
    // Counted before the node is made, so exactly MAX_NODES are allowed. A 'File' entry counts
    // once for itself and once more for the root of the layout it includes.
    if (++*_nodeCount > LayoutReader::MAX_NODES) {
        fail("it holds more than " + std::to_string(LayoutReader::MAX_NODES) + " nodes");
        return nullptr;
    }
    std::string type = text(j, "type", "Node");
    Node* node = failed() ? nullptr : create(type, j);
    // Both tests are needed: a reader can return a finished node although one of its fields was
    // wrong. Such a node is left to the autorelease pool.
    if (!node || failed()) {
        return nullptr;
    }
    // Held while its children are read; then the pool's reference from create() keeps it until a parent
    // takes it (or it dies).
    const RetainGuard hold(node);
    // The common fields go on after the type's own, and before the children are added, so their
    // values are in place when the parent reads the z order below.
    applyCommon(node, j);
    applyComponents(node, j);
    if (const Json* children = field(j, "children")) {
        if (!children->is_array()) {
            fail("the field 'children' is not an array");
        } else {
            auto* pages = dynamic_cast<PageView*>(node);
            for (const Json& child : *children) {
                Node* built = build(child);
                if (!built) {
                    // A null child means that the error is already recorded, so the loop just
                    // stops and the return below answers null for this node as well.
                    break;
                }
                auto* page = dynamic_cast<Widget*>(built);
                // Widgets become pages of a page view; a child that is no widget, such as a
                // sprite, is added to it as an ordinary child.
                if (pages && page) {
                    pages->addPage(page);
                } else {
                    node->addChild(built, built->getLocalZOrder());
                }
            }
        }
    }
    return failed() ? nullptr : node;
}

Timeline* Reading::buildTimeline(const Json& j) {
    if (!j.is_object()) {
        fail("the field 'timeline' is not an object");
        return nullptr;
    }
    Timeline* timeline = Timeline::create();
    timeline->setFrameRate(float(number(j, "frameRate", 60, 1, 1000)));
    // The field gives a minimum that animation ends and key frames can raise: with "duration" 30,
    // an animation ending at 45 and a last key at 60, the timeline lasts 60 frames.
    int duration = integer(j, "duration", 0, 0, LayoutReader::MAX_FRAME);
    if (const Json* animations = field(j, "animations")) {
        if (!animations->is_array()) {
            fail("the field 'animations' is not an array");
            return nullptr;
        }
        for (const Json& a : *animations) {
            if (!a.is_object()) {
                fail("an animation is not an object");
                return nullptr;
            }
            Timeline::AnimationInfo info;
            info.name = text(a, "name");
            info.start = integer(a, "start", 0, 0, LayoutReader::MAX_FRAME);
            info.end = integer(a, "end", 0, 0, LayoutReader::MAX_FRAME);
            // An animation may start and end on the same frame; an end before the start is
            // refused.
            if (info.name.empty() || info.end < info.start) {
                fail("an animation has no name or ends before it starts");
            }
            if (failed()) {
                return nullptr;
            }
            duration = std::max(duration, info.end);
            timeline->addAnimationInfo(info);
        }
    }
    // Each property is paired with how many numbers its key frames hold. Visible and picture have
    // 0 because their values are a boolean and a file name, read in branches of their own below.
    static const std::map<std::string, std::pair<Timeline::Property, size_t>> properties = {
        {"position", {Timeline::Property::POSITION, 2}}, {"scale", {Timeline::Property::SCALE, 2}},
        {"rotation", {Timeline::Property::ROTATION, 1}}, {"opacity", {Timeline::Property::OPACITY, 1}},
        {"visible", {Timeline::Property::VISIBLE, 0}},   {"color", {Timeline::Property::COLOR, 3}},
        {"picture", {Timeline::Property::PICTURE, 0}},
    };
    if (const Json* tracks = field(j, "tracks")) {
        if (!tracks->is_array()) {
            fail("the field 'tracks' is not an array");
            return nullptr;
        }
        for (const Json& t : *tracks) {
            if (!t.is_object()) {
                fail("a track is not an object");
                return nullptr;
            }
            Timeline::Track track;
            // The target is kept as a name and is not looked up here, so a track for a node that
            // does not exist still reads without an error.
            track.node = text(t, "node");
            std::string property = text(t, "property");
            auto known = properties.find(property);
            if (known == properties.end()) {
                fail("the track property '" + property + "' is not known");
                return nullptr;
            }
            track.property = known->second.first;
            size_t count = known->second.second;
            const Json* frames = field(t, "frames");
            if (!frames || !frames->is_array()) {
                fail("a track has no 'frames' array");
                return nullptr;
            }
            for (const Json& f : *frames) {
                if (!f.is_object()) {
                    fail("a key frame is not an object");
                    return nullptr;
                }
                Timeline::KeyFrame key;
                key.frame = integer(f, "frame", 0, 0, LayoutReader::MAX_FRAME);
                // The order of the branches matters: visible and picture are taken out first, so
                // the count is used just for properties made of numbers. Visibility is stored as 1
                // or 0 in the first value.
                if (track.property == Timeline::Property::VISIBLE) {
                    key.values[0] = boolean(f, "value", true) ? 1.0f : 0.0f;
                } else if (track.property == Timeline::Property::PICTURE) {
                    key.picture = fileName(f, "value");
                } else if (count == 1) {
                    key.values[0] = float(
                        number(f, "value", 0, -LayoutReader::MAX_COORDINATE, LayoutReader::MAX_COORDINATE));
                } else if (!numbers(f, "value", key.values, count, -LayoutReader::MAX_COORDINATE,
                                    LayoutReader::MAX_COORDINATE)) {
                    // numbers() answers false without an error when "value" is absent, so that
                    // case is reported here. If the value was present but wrong, its more exact
                    // message came first and is kept. Properties with one number read an absent
                    // value as 0.
                    fail("a key frame has no value");
                }
                if (failed()) {
                    return nullptr;
                }
                duration = std::max(duration, key.frame);
                // Key frames are passed on in the order of the file; they are not sorted by frame
                // here.
                track.frames.push_back(std::move(key));
            }
            timeline->addTrack(std::move(track));
        }
    }
    timeline->setDuration(duration);
    // A bad "frameRate" or "duration" does not stop the method where it is read; when no loop has
    // caught it, this test does.
    return failed() ? nullptr : timeline;
}

Node* readNode(const std::string& text, const std::string& name) {
    int count = 0;
    // The stack starts with the document's own name, so a layout that includes itself directly is
    // caught at the first 'File' entry. The count and the stack live here, for as long as the
    // reading uses them.
    std::vector<std::string> stack{name};
    Reading reading(name, 0, &count, &stack);
    Node* node = reading.buildDocument(text);
    if (reading.failed() || !node) {
        reading.report();
        return nullptr;
    }
    // The layout pass runs once, after the whole tree with its included layouts is complete,
    // because percent and margin placement need the parents' sizes.
    doLayoutTree(node);
    return node;
}

Timeline* readTimeline(const std::string& text, const std::string& name) {
    int count = 0;
    std::vector<std::string> stack{name};
    Reading reading(name, 0, &count, &stack);
    Json doc;
    // No nodes are built for a timeline, so the document needs no 'root' object here.
    if (!reading.parse(text, doc)) {
        reading.report();
        return nullptr;
    }
    const Json* section = reading.field(doc, "timeline");
    // A layout without a timeline is a normal case: the answer is null and nothing is logged,
    // unlike a section that is broken.
    if (!section) {
        return nullptr;
    }
    Timeline* timeline = reading.buildTimeline(*section);
    if (!timeline) {
        reading.report();
    }
    return timeline;
}

std::string readFile(const std::string& editorPath, std::string& jsonPath) {
    // The empty path is kept empty so that readLayoutFile refuses it; jsonPathFor would make
    // ".json" out of it.
    jsonPath = editorPath.empty() ? std::string() : LayoutReader::jsonPathFor(editorPath);
    std::string problem;
    std::string text = readLayoutFile(jsonPath, problem);
    if (text.empty()) {
        log("The layout '%s' cannot be read: %s.", editorPath.c_str(), problem.c_str());
    }
    return text;
}

}  // namespace

// Registering a name again replaces its creator, and an empty function removes the entry, so
// create() has no empty function to call.
void LayoutReader::registerNodeType(const std::string& type, NodeCreator creator) {
    if (creator) {
        creators()[type] = std::move(creator);
    } else {
        creators().erase(type);
    }
}

void LayoutReader::unregisterNodeType(const std::string& type) {
    creators().erase(type);
}

std::string LayoutReader::jsonPathFor(const std::string& editorPath) {
    size_t slash = editorPath.find_last_of('/');
    size_t dot = editorPath.find_last_of('.');
    // A dot before the last slash belongs to a folder, not to an extension: "ui.v2/popup" becomes
    // "ui.v2/popup.json", while "res/popup.csb" becomes "res/popup.json".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return editorPath + ".json";
    }
    return editorPath.substr(0, dot) + ".json";
}

Node* LayoutReader::createNode(const std::string& editorPath) {
    std::string jsonPath;
    std::string text = readFile(editorPath, jsonPath);
    return text.empty() ? nullptr : readNode(text, jsonPath);
}

// Reads and parses the file independently of createNode, so asking for both the nodes and the
// timeline of a layout parses it twice.
Timeline* LayoutReader::createTimeline(const std::string& editorPath) {
    std::string jsonPath;
    std::string text = readFile(editorPath, jsonPath);
    return text.empty() ? nullptr : readTimeline(text, jsonPath);
}

// The name is more than a label for the log: it is also the first entry of the include stack.
// Passing the layout's JSON path lets an include of the same file be recognised.
Node* LayoutReader::createNodeFromString(const std::string& json, const std::string& nameForLog) {
    return readNode(json, nameForLog);
}

Timeline* LayoutReader::createTimelineFromString(const std::string& json, const std::string& nameForLog) {
    return readTimeline(json, nameForLog);
}

}  // namespace ui
}  // namespace engine
