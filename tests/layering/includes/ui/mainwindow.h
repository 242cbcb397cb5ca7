// Stand-in window header.
#pragma once
