#pragma once
// The custom controls of the main window.
