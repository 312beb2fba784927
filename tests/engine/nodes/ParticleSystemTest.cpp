// Particle systems from plists: refusal of files that are not particle descriptions, the end of emission and
// auto-removal after duration + life, drawing from a picture file or from embedded data, motion in both
// emitter modes, position types, endless emission, repeatability under a seed, and the shipped plists.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Drives particle systems loaded from property lists, which the tests write to disk themselves
// except for two shipped ones. still() gives a map with predictable particles, a test changes some
// keys, write() stores the map with a small picture beside it, and launch() creates the system and
// adds it to the running scene. Engine steps then move time on, after which the tests look at the
// particle count, the active flag, the parent or the ink of a rendered picture.
class ParticleSystemTest : public DrawnNodeTest {
  protected:
    // One still, opaque, white, 10-point particle per 0.05 s that lives 0.5 s, for 0.5 s, from a picture
    // beside the plist.
    ValueMap still() {
        // At 20 particles a second for 0.5 s about ten come out, so the limit of 50 is not
        // reached. No speed or variance is set, which keeps the particles on the emitter and
        // alike.
        ValueMap map;
        map["maxParticles"] = Value(50);
        map["duration"] = Value(0.5f);
        map["emissionRate"] = Value(20.0f);
        map["particleLifespan"] = Value(0.5f);
        map["startParticleSize"] = Value(10.0f);
        // With -1 a particle keeps its starting size; the drawing test still measures ink 10
        // points wide.
        map["finishParticleSize"] = Value(-1.0f);
        for (const char* key :
             {"startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha", "finishColorRed",
              "finishColorGreen", "finishColorBlue", "finishColorAlpha"}) {
            map[key] = Value(1.0f);
        }
        map["blendFuncSource"] = Value(0x0302);       // SRC_ALPHA
        map["blendFuncDestination"] = Value(0x0303);  // ONE_MINUS_SRC_ALPHA
        map["textureFileName"] = Value("dot.png");
        return map;
    }

    std::string folder() {
        const std::string dir = engine.writablePath() + "fx/";
        FileUtils::getInstance()->createDirectory(dir);
        return dir;
    }

    // An 8 x 8 opaque white picture; its PNG bytes.
    std::vector<uint8_t> dotPng() {
        // The image starts with one reference that belongs to this function, so it is released
        // once its bytes are encoded into the vector.
        Image* image = new Image();
        std::vector<uint8_t> pixels(8 * 8 * 4, 255);
        image->initWithRawData(pixels.data(), pixels.size(), 8, 8);
        std::vector<uint8_t> png;
        image->encodePNG(png, true);
        image->release();
        return png;
    }

    std::string write(const ValueMap& map, const std::string& name = "p.plist") {
        const std::string dir = folder();
        const std::vector<uint8_t> png = dotPng();
        // The picture goes into the plist's own folder because the map names it without a path. It
        // has to be there before a system is created from the returned path.
        FileUtils::writeBytesAtomically(png.data(), png.size(), dir + "dot.png");
        EXPECT_TRUE(FileUtils::getInstance()->writeValueMapToFile(map, dir + name));
        return dir + name;
    }

    // A running scene with the system added at `position`.
    ParticleSystemQuad* launch(const ValueMap& map, const Vec2& position = Vec2(64, 64)) {
        if (!scene) {
            scene = engine.runScene();  // before creating: its frame drains the release pool
        }
        ParticleSystemQuad* system = ParticleSystemQuad::create(write(map));
        if (!system) {
            // The log is printed because it holds the reason for the refusal, which the null
            // result does not tell.
            ADD_FAILURE() << "no particle system; log:\n" << ::testing::PrintToString(engine.logLines());
            return nullptr;
        }
        system->setPosition(position);
        scene->addChild(system);
        return system;
    }

    Scene* scene = nullptr;
};

// Three bytes form 24 bits and give four digits of 6 bits. A last group of one byte gives two
// digits and two padding signs, one of two bytes gives three digits and one sign. For the single
// byte 0x4D the digits are 19 and 16, so the result is "TQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* const digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            chunk |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            chunk |= bytes[i + 2];
        out += digits[(chunk >> 18) & 63];
        out += digits[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[chunk & 63] : '=';
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& bytes) {
    z_stream stream{};
    // Adding 16 to the 15 window bits makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The whole input is compressed in a single call, so the output must have room for the worst
    // case in advance; it is cut to the real length afterwards.
    std::vector<uint8_t> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST_F(ParticleSystemTest, FilesThatAreNotParticleDescriptionsAreRefused) {
    const std::string dir = folder();
    std::ofstream(dir + "text.plist") << "not a plist at all";
    ValueMap noCount = still();
    noCount.erase("maxParticles");
    ValueMap zero = still();
    zero["maxParticles"] = Value(0);
    // The four ways to fail are a file that does not exist, text that is no plist, a plist without
    // a particle count, and a count of zero.
    const std::string cases[] = {"particle/none.plist", dir + "text.plist", write(noCount, "nocount.plist"),
                                 write(zero, "zero.plist")};
    for (const std::string& path : cases) {
        // Clearing the log for each path makes every refusal show its own message.
        engine.clearLog();
        EXPECT_EQ(ParticleSystemQuad::create(path), nullptr) << path;
        EXPECT_TRUE(engine.logContains("ParticleSystem: ")) << path;
    }
}

TEST_F(ParticleSystemTest, OutOfRangeNumbersAreLimitedNotTrusted) {
    ValueMap map = still();
    // 1e30 is far beyond the range of int, and converting such a number directly is undefined in
    // C++. The expected result is the upper limit, with a line in the log.
    map["maxParticles"] = Value(1.0e30);
    map["blendFuncSource"] = Value(-1);
    map["blendFuncDestination"] = Value(12345);
    map["emitterType"] = Value(-1.0e30);
    ParticleSystemQuad* system = ParticleSystemQuad::create(write(map));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::MAX_PARTICLES);
    EXPECT_TRUE(engine.logContains("limited to 10000"));
    // Blend factors that do not exist give way to the premultiplied default as a pair, and the
    // absurd emitter type gives gravity mode.
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::Mode::GRAVITY);
}

TEST_F(ParticleSystemTest, StopsAfterItsDurationAndRemovesItselfWhenTheLastParticleDied) {
    // Two equal systems run side by side; only the second removes itself, so the first shows what
    // happens without that setting.
    ParticleSystemQuad* kept = launch(still());
    ParticleSystemQuad* removed = launch(still());
    removed->setAutoRemoveOnFinish(true);
    // The scene lets go of the system when it removes itself, while the test goes on to read its
    // parent and count.
    removed->retain();

    // Emission lasts until 0.5 s and a particle lives 0.5 s, so the last ones die at about 1.0 s.
    // The three looks at 0.4, 0.9 and 1.1 s fall during emission, between its end and the last
    // death, and after both.
    engine.advance(0.4);
    EXPECT_TRUE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0);
    engine.advance(0.5);  // 0.9 s: emission over, the last particles still live
    EXPECT_FALSE(removed->isActive());
    EXPECT_GT(removed->getParticleCount(), 0);
    EXPECT_EQ(removed->getParent(), scene);
    engine.advance(0.2);  // 1.1 s: past duration + life
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(removed->getParticleCount(), 0);
    EXPECT_EQ(kept->getParent(), scene) << "without auto-remove the finished system stays";
    EXPECT_EQ(kept->getParticleCount(), 0);
    removed->release();
}

TEST_F(ParticleSystemTest, DrawsItsParticlesFromThePictureBesideThePlist) {
    ValueMap map = still();
    // The picture is white, so red particles show that its pixels are multiplied by the particle
    // colour.
    map["startColorGreen"] = map["startColorBlue"] = map["finishColorGreen"] = map["finishColorBlue"] =
        Value(0.0f);
    ParticleSystemQuad* system = launch(map);
    ASSERT_NE(system->getTexture(), nullptr);
    // Five frames are about 0.083 s, more than the 0.05 s between two particles, so at least one
    // is out.
    engine.step(5);
    const Rect ink = inkBounds(render(scene));
    EXPECT_NEAR(ink.getMidX(), 64, 1.0f);
    EXPECT_NEAR(ink.getMidY(), 64, 1.0f);
    EXPECT_NEAR(ink.size.width, 10, 1.0f);
    // Picture rows count from the top while y in the scene grows upwards, hence the subtraction
    // from the side length.
    const Color4B centre = renderer->readPixels()->getPixel(64, SIDE - 64);
    EXPECT_EQ(centre, Color4B(255, 0, 0, 255));
}

TEST_F(ParticleSystemTest, EmbeddedPicturesAreDecodedAndDamagedOnesLogged) {
    struct Case {
        std::string data;
        bool drawn;
    };
    // The data is a compressed picture, a plain one, text that is not base64, and valid base64
    // around a gzip stream that is broken.
    const Case cases[] = {{base64(gzip(dotPng())), true},
                          {base64(dotPng()), true},
                          {"!!not base64!!", false},
                          {base64(std::vector<uint8_t>{0x1F, 0x8B, 8, 0, 1, 2, 3}), false}};
    int n = 0;
    for (const Case& c : cases) {
        ValueMap map = still();
        // The named picture does not exist, so a texture can come from the embedded data alone.
        map["textureFileName"] = Value("absent.png");
        map["textureImageData"] = Value(c.data);
        engine.clearLog();
        ParticleSystemQuad* system =
            ParticleSystemQuad::create(write(map, "e" + std::to_string(n++) + ".plist"));
        // Damaged picture data does not refuse the system: it is created without a texture, and
        // the log tells why.
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTexture() != nullptr, c.drawn) << c.data.substr(0, 16);
        EXPECT_EQ(engine.logContains("cannot be decoded"), !c.drawn);
    }
}

TEST_F(ParticleSystemTest, ParticlesMoveByTheirEmitterMode) {
    struct Case {
        const char* name;
        ValueMap changes;
        Vec2 expected;  // ink centre after 0.5 s, the emitter at (64, 64)
    };
    ValueMap gravity;
    gravity["speed"] = Value(60.0f);  // angle 0: to the right, 30 points in 0.5 s
    ValueMap radius;
    radius["emitterType"] = Value(1);
    radius["maxRadius"] = Value(30.0f);
    radius["minRadius"] = Value(30.0f);
    radius["rotatePerSecond"] = Value(180.0f);  // a quarter turn in 0.5 s: from (94, 64) to (64, 94)
    const Case cases[] = {{"gravity", gravity, Vec2(94, 64)}, {"radius", radius, Vec2(64, 94)}};
    for (const Case& c : cases) {
        ValueMap map = still();
        // One particle that outlives the test makes the ink centre the position of that particle.
        // The duration of -1 keeps the system from ending meanwhile.
        map["maxParticles"] = Value(1);
        map["particleLifespan"] = Value(5.0f);
        map["duration"] = Value(-1.0f);
        for (const auto& [key, value] : c.changes) {
            map[key] = value;
        }
        map["emissionRate"] = Value(1000.0f);  // the particle comes out in the first frame
        ParticleSystemQuad* system = launch(map);
        // The first frame brings the particle out: 1000 a second would be about 16 per frame, but
        // the maximum lets just one live. The half second of motion is counted from there.
        engine.step(1);
        engine.advance(0.5);
        const Rect ink = inkBounds(render(scene));
        // One frame of motion is 60 / 60 = 1 point in gravity mode and 3 degrees, about 1.6
        // points, on the circle. The tolerance of 2 covers a difference of one frame.
        EXPECT_NEAR(ink.getMidX(), c.expected.x, 2.0f) << c.name;
        EXPECT_NEAR(ink.getMidY(), c.expected.y, 2.0f) << c.name;
        // The scene is shared by both cases, so the first system must leave before the second is
        // measured.
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, PositionTypeDecidesWhatTheParticlesFollow) {
    struct Case {
        int type;
        bool moveParent;  // else the emitter moves
        bool followed;
    };
    // Type 0 stays where it was emitted, type 2 goes with the emitter, and type 1 goes with the
    // emitter's parent but not with the emitter itself, which is why it appears twice.
    const Case cases[] = {{0, false, false}, {2, false, true}, {1, false, false}, {1, true, true}};
    scene = engine.runScene();
    for (const Case& c : cases) {
        ValueMap map = still();
        map["maxParticles"] = Value(1);
        map["emissionRate"] = Value(1000.0f);
        map["particleLifespan"] = Value(5.0f);
        map["duration"] = Value(-1.0f);
        map["positionType"] = Value(c.type);
        ParticleSystemQuad* system = ParticleSystemQuad::create(write(map));
        Node* parent = Node::create();
        scene->addChild(parent);
        parent->addChild(system);
        system->setPosition(40, 64);
        // The particle has to come out at x = 40 before anything moves.
        engine.step(2);
        if (c.moveParent) {
            // Both moves bring the emitter to x = 80, here as 40 + 40. A particle that follows is
            // therefore expected at 80 and one that does not at 40. No frame runs before the
            // drawing, so the move must show at once.
            parent->setPosition(40, 0);
        } else {
            system->setPosition(80, 64);
        }
        const float expectedX = c.followed ? 80.0f : 40.0f;
        EXPECT_NEAR(inkBounds(render(scene)).getMidX(), expectedX, 1.0f) << c.type << " " << c.moveParent;
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, EndlessSystemsEmitUntilStoppedAndResetStartsAgain) {
    ValueMap map = still();
    map["duration"] = Value(-1.0f);
    ParticleSystemQuad* system = launch(map);
    engine.advance(10);
    EXPECT_TRUE(system->isActive());
    // With 20 particles a second living 0.5 s, about ten are alive at a time, however long the
    // system runs.
    EXPECT_GT(system->getParticleCount(), 5);

    system->stopSystem();
    // Stopping ends emission but leaves living particles their time; one second is twice their
    // life, so none remain.
    engine.advance(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);

    // The second run is finite: it is looked at after 0.1 s, within the new duration of 0.2 s, and
    // after 0.3 s, past it.
    system->setDuration(0.2f);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    engine.advance(0.1);
    EXPECT_GT(system->getParticleCount(), 0);
    engine.advance(0.2);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticleSystemTest, ASeedGivesTheSameRunEveryTime) {
    ValueMap map = still();
    map["speed"] = Value(40.0f);
    map["speedVariance"] = Value(20.0f);
    map["angleVariance"] = Value(180.0f);
    map["startParticleSizeVariance"] = Value(4.0f);
    map["particleLifespanVariance"] = Value(0.3f);
    map["duration"] = Value(-1.0f);
    auto run = [&]() {
        // The seed is set before the system is created, so both runs draw the same random numbers
        // from the start.
        Chance::seedAll(99);
        ParticleSystemQuad* system = launch(map);
        engine.advance(0.75);
        Image* image = render(scene);
        // The pixels are copied out, so the result of the first run does not depend on the image
        // while the second one is drawn.
        std::vector<uint8_t> pixels(image->getData(), image->getData() + image->getDataLen());
        // The first system must be gone before the second run, or its particles would appear in
        // the second picture.
        system->removeFromParent();
        return pixels;
    };
    const std::vector<uint8_t> first = run();
    EXPECT_EQ(run(), first);
    // Two empty pictures would be equal too, so the first must contain more than 100 bytes that
    // are not zero.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](uint8_t b) { return b != 0; }), 100);
}

TEST_F(ParticleSystemTest, ShippedParticleFilesLoadWithTheirPictures) {
    for (const char* name : {"particle/star_2.plist", "particle/unlock.plist"}) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(name);
        ASSERT_NE(system, nullptr) << name;
        EXPECT_NE(system->getTexture(), nullptr) << name;
    }
    // The log is looked at once after the loop, so a complaint about either file fails the test.
    EXPECT_FALSE(engine.logContains("ParticleSystem:"));
}

}  // namespace
}  // namespace engine::testing
