#include "foundation/CustomUtilsMain.h"

#include "services/RemoteConfigUtils.h"

void CustomUtilsMain::ClearDatas() {
    RemoteConfigUtils::ClearRemoteDatas();
}
