// Description tables: the input as a table (rows keyed by id) and as the
// registry's config file, which may name itself as a table.

#include <cstdint>
#include <string>

#include "DescriptionCommonUnit.h"
#include "FuzzSupport.h"
#include "ZR_DescriptionCommon.h"
#include "ZR_DescriptionCommonTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zrfuzz::WriteFile("xml/description/fuzz.xml", data, size);
    ZR_DescriptionCommon* table = new ZR_DescriptionCommon();
    table->load("xml/description/fuzz.xml");
    for (unsigned int id = 0; id < 64; ++id)
    {
        if (DescriptionCommonUnit* row = table->getDesCommon((unsigned short)id))
        {
            row->queryValue("name")->toString();
            row->queryValue("id")->toInt();
            row->queryValue("value")->toInt();
        }
    }
    table->release();

    ZR_DescriptionCommonTable* registry = new ZR_DescriptionCommonTable();
    registry->loadConfig("xml/description/fuzz.xml");
    registry->getDesCommon("fuzz.xml", 1);
    registry->release();
    return 0;
}
