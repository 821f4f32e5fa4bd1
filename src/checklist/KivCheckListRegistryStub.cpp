// Stand-ins until the check list keeps its column widths and sort order in the registry: the
// control-state component already calls them for the lists it keeps.
#include "checklist/KivCheckList.h"

void TKivCheckList::LoadRegistrySettings() { }

void TKivCheckList::SaveRegistrySettings() { }
