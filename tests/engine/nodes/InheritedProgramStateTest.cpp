// Labels, character-map labels and particles draw with the program state they inherit from an ancestor, as
// sprites do: red drawings under a node whose program paints green by alpha come out green.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelAtlas.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Draws a text label, a character-map label and a particle system, all red, first by themselves
// and then under a program that paints green wherever the texture has alpha. Each maker builds one
// drawing, which the loop hangs below a plain holder node. The program state is set on the holder
// and never on the drawing, so green pixels can only come from inheritance.
const char* const GREEN_BY_ALPHA = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0) * texture2D(u_texture, v_texCoord).a;
}
)";

class InheritedProgramStateTest : public DrawnNodeTest {
  protected:
    // Red particles of 10 points, emitted for the whole test, from an opaque white dot.
    ValueMap redParticles() {
        ValueMap map;
        map["maxParticles"] = Value(20);
        map["duration"] = Value(-1.0f);
        map["emissionRate"] = Value(20.0f);
        map["particleLifespan"] = Value(5.0f);
        map["startParticleSize"] = Value(10.0f);
        map["finishParticleSize"] = Value(-1.0f);
        // Only red and alpha are given; the particles come out pure red because green and blue,
        // left out of the map, count as 0.
        for (const char* key : {"startColorRed", "startColorAlpha", "finishColorRed", "finishColorAlpha"}) {
            map[key] = Value(1.0f);
        }
        map["blendFuncSource"] = Value(0x0302);       // SRC_ALPHA
        map["blendFuncDestination"] = Value(0x0303);  // ONE_MINUS_SRC_ALPHA
        map["textureFileName"] = Value(writePicture("dot.png", 8, 8, Color4B::WHITE));
        return map;
    }
};

TEST_F(InheritedProgramStateTest, LabelsAndParticlesDrawWithTheirAncestorsProgramState) {
    // Functions rather than finished nodes: stepping drains the release pool, so a node made ahead
    // and not yet in the scene would be gone by its turn.
    const std::function<Node*()> makers[] = {
        []() -> Node* {
            Label* label = Label::createWithTTF("HHH", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 40);
            label->setTextColor(Color4B(255, 0, 0, 255));
            return label;
        },
        [this]() -> Node* {
            return LabelAtlas::create("00", writePicture("cells.png", 28, 18, Color4B(255, 0, 0, 255)), 14,
                                      18, '0');
        },
        [this]() -> Node* { return ParticleSystemQuad::create(redParticles()); },
    };
    // The two tests exclude each other, and the faint pixels of smoothed edges satisfy neither.
    auto red = [](const Color4B& c) { return c.r > 200 && c.g < 40; };
    auto green = [](const Color4B& c) { return c.g > 200 && c.r < 40; };

    Scene* scene = engine.runScene();
    for (size_t i = 0; i < std::size(makers); ++i) {
        // Takes the previous holder away, so its green drawing cannot add to this one's counts.
        scene->removeAllChildren();
        Node* holder = Node::create();
        Node* drawn = makers[i]();
        ASSERT_NE(drawn, nullptr) << i;
        drawn->setPosition(40, 40);
        holder->addChild(drawn);
        scene->addChild(holder);
        // Gives the particle system time to emit: 5/60 s at 20 a second is about 1.7, so at least
        // one particle of 10 x 10 points is out, well above the 40 pixels asked for.
        engine.step(5);

        Image* image = render(scene);
        EXPECT_GT(countPixels(image, red), 40) << "drawing " << i << " is red of itself";
        // Made after the frames, whose pool drain would take an unowned program.
        GLProgram* program =
            GLProgram::createWithByteArrays(shaders::positionTextureColorVert, GREEN_BY_ALPHA);
        ASSERT_NE(program, nullptr);
        holder->setProgramState(ProgramState::create(program));
        image = render(scene);
        // Exactly none: a single red pixel would mean that part of the drawing still used its own
        // program.
        EXPECT_EQ(countPixels(image, red), 0) << "drawing " << i;
        EXPECT_GT(countPixels(image, green), 40) << "drawing " << i << " under the green program";
    }
}

}  // namespace
}  // namespace engine::testing
