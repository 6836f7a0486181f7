/*
 * Creates the list whose challenges go out as request 10216, with chapter and type set before
 * init.
 */
#include "ZR_LayerNodeDownInfoHard.h"

ZR_LayerNodeDownInfoHard* ZR_LayerNodeDownInfoHard::create(ZR_ChapterData* chapter, unsigned char type)
{
    ZR_LayerNodeDownInfoHard* list = new ZR_LayerNodeDownInfoHard();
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
