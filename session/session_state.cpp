// session_state - the session's one record.
#include "session/session_state.h"

SessionState sessionState;
