// The set-up sequence the three activity base layers share (MakeUpLayer, SpaLayer, DressLayer): the screen
// is built one of three ways and, when that succeeded, the layer's own set-up runs (its virtual operations,
// in its order); each way answers the build's result. A base layer derives from StudioLayer and from
// ActivitySetUp of itself, brings the three ways in with using-declarations (which hide StudioLayer's own),
// and names this template a friend of its private `void setUp()`. Engine thread only.
#pragma once

#include <string>

#include "depends/component/ui/StudioLayer.h"

template <class Layer>
class ActivitySetUp {
  public:
    // A layout in the editor's JSON form (StudioLayer::initWithFile).
    bool initWithFile(const std::string& path) {
        return setUpAfter(layer()->StudioLayer::initWithFile(path));
    }
    // A binary editor layout (StudioLayer::initWithCSBFile).
    bool initWithCSBFile(const std::string& path) {
        return setUpAfter(layer()->StudioLayer::initWithCSBFile(path));
    }
    // The layer base's three child layers only, no layout (DGLayer::init): what the activities use.
    bool initWithNoFile() { return setUpAfter(layer()->DGLayer::init()); }

  protected:
    ActivitySetUp() = default;
    ~ActivitySetUp() = default;

  private:
    Layer* layer() { return static_cast<Layer*>(this); }

    bool setUpAfter(bool initialised) {
        if (initialised) {
            layer()->setUp();
        }
        return initialised;
    }
};
