/*
 * Replays a recorded fight without a player and leaves pictures and an action log behind. run()
 * turns the hex text into bytes, has them decoded into a fight record, and pushes the battle scene
 * over an empty one. It then steps the director itself at a fixed rate, asking for drawing just
 * ahead of each frame it will picture. The loop ends some frames after the result window appears,
 * at the frame limit, or when the view is no longer ready; only a fight that reached the window
 * can give status 0.
 */
#include "BattleRun.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "platform/CCEGLView.h"
#include "platform/CCImage.h"
#include "renderer/CCRenderer.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "SerBuffer.h"

USING_NS_CC;

namespace {

const float kFrame = 1.0f / 60;
// A fight that has not ended after this many frames is reported stuck.
const int kFrameLimit = 60 * 600;
// Frames counted with the result window up before it is pictured: 90 at 1/60 s is 1.5 s.
const int kResultFrames = 90;

}  // namespace

BattleRun::BattleRun(const std::string& file, const std::string& folder, int every, int kind)
    : m_file(file)
    , m_folder(folder)
    , m_every(every > 0 ? every : 30)
    , m_kind(kind)
{
}

// Digits pair up across spaces and line ends: "1f 0", then "a" on the next line, gives 0x1f and
// 0x0a. An odd number of digits fails, and bytes decoded before a failure stay in the vector.
bool BattleRun::parseHex(const std::string& text, std::vector<unsigned char>& bytes)
{
    std::istringstream lines(text);
    std::string line;
    // The first digit of an unfinished pair, or -1 between pairs.
    int high = -1;
    while (std::getline(lines, line))
    {
        const std::string::size_type hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        for (char c : line)
        {
            if (std::isspace((unsigned char)c))
                continue;
            if (!std::isxdigit((unsigned char)c))
                return false;
            const int v = std::isdigit((unsigned char)c) ? c - '0' : (std::tolower((unsigned char)c) - 'a' + 10);
            if (high < 0)
                high = v;
            else
            {
                bytes.push_back((unsigned char)(high * 16 + v));
                high = -1;
            }
        }
    }
    return high < 0;
}

bool BattleRun::writePicture(const std::string& path)
{
    CCRenderer* renderer = CCRenderer::sharedRenderer();
    const int w = renderer->getScreenWidth(), h = renderer->getScreenHeight();
    const unsigned char* px = renderer->readScreenPixels();
    if (!px || w <= 0 || h <= 0)
        return false;
    CCImage* image = new CCImage();
    bool ok = image->initWithRGBA(px, w, h, true, true) && image->saveToFile(path.c_str(), true);
    image->release();
    return ok;
}

int BattleRun::run()
{
    std::ifstream in(m_file.c_str(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<unsigned char> bytes;
    // A file that could not be opened has its fail bit set without end-of-file, which is what this
    // catches.
    if (!in.good() && !in.eof())
    {
        printf("battle: can't read %s\n", m_file.c_str());
        return 1;
    }
    if (!parseHex(text.str(), bytes))
    {
        printf("battle: %s is not hex text\n", m_file.c_str());
        return 1;
    }
    SerBuffer buffer;
    for (unsigned char b : bytes)
        buffer.WriteUINT8(b);
    ZR_NetStructFight net;
    sc_fight* fight = net.sc_fight_request(&buffer);
    if (!fight)
    {
        printf("battle: %s holds no whole fight record\n", m_file.c_str());
        return 1;
    }
    fight->fightKind = m_kind;

    CCDirector* director = CCDirector::sharedDirector();
    CCScene* base = CCScene::create();
    if (director->getRunningScene())
        director->replaceScene(base);
    else
        director->runWithScene(base);
    // Scene changes take effect in the main loop, so this pass makes the empty scene the running
    // one before the battle is pushed.
    director->mainLoop(0);
    // Kinds 1 and 6 use the scene overload that takes a reward, here zero-filled; other kinds take
    // two side names instead.
    p_reward* reward = m_kind == 1 || m_kind == 6 ? (p_reward*)calloc(1, sizeof(p_reward)) : nullptr;
    CCScene* scene = m_kind == 1 || m_kind == 6 ? ZR_SceneGame::scene(fight, reward, 0)
                                                : ZR_SceneGame::scene(fight, "攻方", "守方", 0, 0, 7);
    if (!scene)
    {
        printf("battle: no battle scene\n");
        return 1;
    }
    // Held until the end because the loop keeps using the scene's child array.
    scene->retain();
    director->pushScene(scene);

    CCArray* children = scene->getChildren();
    ZR_SceneGame* game = nullptr;
    int frame = 0, pictures = 0, resultFrames = -1;
    char name[64];
    // Only the frames pictured are drawn.
    director->setFrameDrawing(false);
    while (CCEGLView::sharedOpenGLView()->isOpenGLReady() && frame < kFrameLimit)
    {
        // Drawing is requested one frame ahead: with a picture every 30 frames, the request at
        // frame 29 draws the frame saved as battle-0030.png.
        if ((frame + 1) % m_every == 0 || resultFrames + 1 == kResultFrames)
            director->drawNextFrame();
        director->mainLoop(kFrame);
        ++frame;
        if (!game && children && children->count())
            game = dynamic_cast<ZR_SceneGame*>(children->objectAtIndex(0));
        if (frame % m_every == 0)
        {
            snprintf(name, sizeof(name), "/battle-%04d.png", frame);
            if (!writePicture(m_folder + name))
            {
                printf("battle: can't write %s%s\n", m_folder.c_str(), name);
                scene->release();
                return 1;
            }
            ++pictures;
        }
        if (game && game->getResultWindow() && resultFrames < 0)
            resultFrames = 0;
        // The frame that finds the window already counts as 1, so a window found at frame 200 ends
        // the loop at frame 289.
        if (resultFrames >= 0 && ++resultFrames == kResultFrames)
            break;
    }
    int status = 1;
    if (game && resultFrames >= 0)
    {
        status = writePicture(m_folder + "/battle-result.png") ? 0 : 1;
        std::ofstream log((m_folder + "/actions.txt").c_str());
        log << game->describeAppliedActions();
        printf("battle: %u actions applied, result window after %d frames, %d pictures -> %s\n",
               (unsigned)game->getAppliedActions().size(), frame - resultFrames, pictures + 1, m_folder.c_str());
    }
    else
        printf("battle: no result window after %d frames\n", frame);
    scene->release();
    // end() only marks the director for shutdown; the extra loop pass carries it out.
    director->end();
    director->mainLoop(0);
    return status;
}
