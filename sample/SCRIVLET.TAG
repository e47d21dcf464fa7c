
--- Scrivlet 3.05
 * Origin: The Sample Board
