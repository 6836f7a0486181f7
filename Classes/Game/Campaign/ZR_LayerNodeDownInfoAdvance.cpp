/*
 * Creates the list whose challenges go out as request 10213; chapter and type are set before init
 * runs.
 */
#include "ZR_LayerNodeDownInfoAdvance.h"

ZR_LayerNodeDownInfoAdvance* ZR_LayerNodeDownInfoAdvance::create(ZR_ChapterData* chapter, unsigned char type)
{
    ZR_LayerNodeDownInfoAdvance* list = new ZR_LayerNodeDownInfoAdvance();
    list->setChapterData(chapter);
    list->setType(type);
    if (list->init())
    {
        list->autorelease();
        return list;
    }
    delete list;
    return nullptr;
}
