#include "ZR_LoginNotice.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

CCScene* ZR_LoginNotice::scene()
{
    CCScene* scene = CCScene::create();
    ZR_LoginNotice* board = create();
    if (scene && board)
        scene->addChild(board);
    return scene;
}

ZR_LoginNotice* ZR_LoginNotice::create()
{
    ZR_LoginNotice* board = new ZR_LoginNotice();
    if (board->init())
    {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}
