#include "engine/disk_operations.h"

#include "platform/rename_forecast.h"

namespace tallywise {

DiskOperations SystemDisk()
{
    return {&RenameOnDisk, &RenameOnDiskWithin, [] { return RenameOperation(RenameForecast()); },
            &IdentityAt};
}

}  // namespace tallywise
