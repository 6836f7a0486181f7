/*
 * Keeps an array in ascending id order by finding positions with a linear scan,
 * indexOfSortedObject, which insertion, removal and id changes share. objectWithObjectID runs the
 * same kind of scan for a bare id. Lookups go by id rather than by pointer, so ids need to be
 * unique for the right object to be found.
 */
#include "CCSorting.h"

NS_CC_EXT_BEGIN

void CCArrayForObjectSorting::insertSortedObject(CCSortableObject* object)
{
    CCObject* pObj = dynamic_cast<CCObject*>(object);
    if (!pObj) return;
    insertObject(pObj, indexOfSortedObject(object));
}

void CCArrayForObjectSorting::removeSortedObject(CCSortableObject* object)
{
    if (count() == 0 || !object) return;
    unsigned int idx = indexOfSortedObject(object);
    if (idx < count() && idx != CC_INVALID_INDEX)
    {
        CCSortableObject* foundObj = dynamic_cast<CCSortableObject*>(objectAtIndex(idx));
        // The index is only the place where the id would belong, so the ids are compared to keep
        // an absent id from removing its neighbour.
        if (foundObj && foundObj->getObjectID() == object->getObjectID()) removeObjectAtIndex(idx);
    }
}

void CCArrayForObjectSorting::setObjectID_ofSortedObject(unsigned int tag, CCSortableObject* object)
{
    unsigned int idx = indexOfSortedObject(object);
    if (idx < count() && idx != CC_INVALID_INDEX)
    {
        CCObject* pObj = objectAtIndex(idx);
        CCSortableObject* foundObj = dynamic_cast<CCSortableObject*>(pObj);
        if (foundObj && foundObj->getObjectID() == object->getObjectID())
        {
            // Removal drops the array's reference, so this one keeps the object alive until it is
            // inserted under its new id. Changing the id in place would break the order.
            pObj->retain();
            removeObjectAtIndex(idx);
            foundObj->setObjectID(tag);
            insertSortedObject(foundObj);
            pObj->release();
        }
    }
}

CCSortableObject* CCArrayForObjectSorting::objectWithObjectID(unsigned int tag)
{
    if (count() == 0) return NULL;
    // first object whose id is >= tag
    unsigned int idx = 0;
    CCObject* pObj = NULL;
    CCARRAY_FOREACH(this, pObj)
    {
        CCSortableObject* s = dynamic_cast<CCSortableObject*>(pObj);
        if (s && tag <= s->getObjectID()) break;
        idx++;
    }
    if (idx < count())
    {
        CCSortableObject* foundObj = dynamic_cast<CCSortableObject*>(objectAtIndex(idx));
        if (foundObj && foundObj->getObjectID() == tag) return foundObj;
    }
    return NULL;
}

CCSortableObject* CCArrayForObjectSorting::getObjectWithObjectID(unsigned int tag)
{
    return objectWithObjectID(tag);
}

unsigned int CCArrayForObjectSorting::indexOfSortedObject(CCSortableObject* object)
{
    if (!object) return CC_INVALID_INDEX;
    unsigned int idx = 0;
    unsigned int wanted = object->getObjectID();
    CCObject* pObj = NULL;
    CCARRAY_FOREACH(this, pObj)
    {
        CCSortableObject* s = dynamic_cast<CCSortableObject*>(pObj);
        // With ids 2, 5 and 9, a wanted 5 gives 1, 6 gives 2 and 10 gives 3, which appends.
        if (s && wanted <= s->getObjectID()) break;
        idx++;
    }
    return idx;
}

NS_CC_EXT_END
