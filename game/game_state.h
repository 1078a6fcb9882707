// game_state - the one static record that holds every game, input, camera and clock value.
#pragma once

#include <cstdint>

// [SECTION] Small records

// One wanted burger of the current order.
struct OrderItem {
    uint8_t lettuce;  // the customer wants lettuce
    uint8_t pickles;  // wants pickles
    uint8_t mayo;     // wants mayonnaise
    uint8_t mustard;  // wants mustard
    uint8_t ketchup;  // wants ketchup
    uint8_t served;   // a matching burger has been served for this item
};

// One of the three places on the belt.
struct BurgerSlot {
    double position;  // belt units along the path; negative means empty (-1 is written)
    uint8_t lettuce;  // toppings on the burger, stacked in this order
    uint8_t pickles;
    uint8_t mayo;
    uint8_t mustard;
    uint8_t ketchup;
    uint8_t topBun;   // closed: takes no more toppings
};

// A board cell's picture: 0-9 digits, 10 blank, 11-36 A-Z, 37 check mark.
// It is also the index of the texture that shows it.
typedef int GlyphCode;

enum {
    boardRows = 11,
    boardStride = 18,       // cells per stored row
    boardColumns = 16,      // cells per row that are written and drawn
    glyphBlank = 10,
    glyphLetterA = 11,
    glyphCheck = 37,
};

// The order board: 11 rows of 18 cells, cell (r, c) at r * 18 + c.
typedef GlyphCode BoardGrid[boardRows * boardStride];

enum { slotCount = 3, maxOrderSize = 3, textureCount = 47, selectBufferSize = 1024 };

// Order of the camera axes in keyAxis and cameraSpeed.
enum { axisForward = 0, axisStrafe = 1, axisVertical = 2, axisRoll = 3, axisCount = 4 };

// A reading of the game clock: whole seconds and milliseconds.
struct ClockSample {
    long long seconds;
    int milliseconds;
};

// [SECTION] The record

struct GameState {
    // Orders and scoring (game rules)
    int orderStartTime;               // elapsedMs when the order was made (any value, 0 and below too)
    int orderSize;                    // burgers in the current order; 0 until the first game, holding the countdown
    OrderItem orderItems[maxOrderSize];  // the current order; items past orderSize are stale
    int orderNumber;                  // running order number within the game
    int score;                        // never below 0, stops at INT_MAX
    int level;                        // at least 1, follows the score at each judging
    int wastedCount;                  // burgers wasted since the order was made
    int spawnedCount;                 // spawned for this order less those wasted; 4 after game over
    int spawnCountdown;               // ms to the next spawn
    double beltSpeed;                 // belt units per second
    BurgerSlot slots[slotCount];      // the belt; the index is the burger's pick name
    int selectedTool;                 // pick name of the item in hand, 0 for none
    double sceneSpin;                 // degrees the whole scene turns about +y
    BoardGrid boardGrid;              // the order board's cells

    // Frame clock (idle turn)
    ClockSample startTime;            // origin of elapsedMs
    int lastFrameTime;                // elapsedMs at the end of the previous frame step
    int frameDelta;                   // this turn's frame time in ms, never 0 once measured
    int minFrameTime = 100;           // shortest frame seen, in ms; 100 until one is shorter
    int maxFrameTime;                 // longest frame seen, in ms
    long long frameCount;             // idle turns since start-up; 64 bits, as 2^31 turns is about 113 days
    double fps;                       // rate last printed by "p"

    // Input (handlers write, camera step and display pass read)
    int keyAxis[axisCount];           // held movement keys: -1, 0 or +1
    int mouseLook;                    // mouse-look mode on
    int lookPointerX, lookPointerY;   // last passive-motion position
    int lookDx, lookDy;               // yaw and pitch inputs
    int rightDragging;                // right button held
    int rightDragStartX, rightDragStartY;
    int rightDragDx, rightDragDy;     // right-drag offset, dy positive upward
    int middleDragging;               // middle button held
    int middleDragStartX, middleDragStartY;

    // Camera
    double cameraMatrix[16];          // accumulated modelview matrix, column-major
    double cameraSpeed[axisCount];    // velocity of each axis

    // Picking
    int pickPending;                  // a left click waits for the selection pass
    int pickX, pickY;                 // window position of that click, origin top left
    unsigned int selectBuffer[selectBufferSize];  // GL selection records of the last pick
    int hitCount;                     // records of the last selection pass

    // Screen overlay: matrices read back while drawing it
    double overlayModelview[16];
    double overlayProjection[16];
    int overlayViewport[4];

    // Textures
    unsigned int textures[textureCount];  // GL texture names by TextureId

    // The random draw (game/random): its seed and how many draws were taken from it
    unsigned int randomSeed;
    long long randomDraws;
};

extern GameState game;
