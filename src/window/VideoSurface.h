#pragma once

// The two video surfaces of the main window.
enum class VideoSurface { Front, Rear };
