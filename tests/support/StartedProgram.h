#pragma once
// The program-wide state a test of the start-up, the login or the whole
// program begins from and gives back: fresh program values with quick
// password hashes, then (for a test that does not run the start-up itself)
// the settings read and the data file opened as the start-up does it.
namespace StartedProgram {

// Fresh program values, no end requested, quick password hashes.
void reset();
// The settings of the test's program folder read and its data file opened
// (made when missing), as the start-up leaves them. False when it did not open.
bool openDataFile();
// Every hook and value a test may have set goes back: the login and operators
// windows' runners, the start-up's pause and instance lock, the hash strength,
// the program values and end requests.
void end();

}  // namespace StartedProgram
