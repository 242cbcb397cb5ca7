// Stand-in engine header.
#pragma once
