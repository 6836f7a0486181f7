/*
 * Creates a chapter's dungeon list, storing chapter and type first so both are set when init runs.
 */
#include "ZR_NodeDowninfo.h"

ZR_NodeDowninfo* ZR_NodeDowninfo::create(ZR_ChapterData* chapter, unsigned char type)
{
    ZR_NodeDowninfo* list = new ZR_NodeDowninfo();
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
