// app_state - the definition of app/'s one record.
#include "app/app_state.h"

AppState appState;
