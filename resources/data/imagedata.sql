-- The picture quiz's image database: one table per category.
CREATE TABLE Fruits (CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, Description TEXT, filename TEXT);
CREATE TABLE Vegitables (CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, Description TEXT, filename TEXT);
CREATE TABLE Flowers (CName TEXT, Easy TEXT, Medium TEXT, Dificult TEXT, Description TEXT, filename TEXT);
INSERT INTO Fruits VALUES ('APPLE', 'It is red or green and crunchy.', 'Doctors like it: one a day.', 'It fell on a famous head and helped explain gravity.', 'An apple is a round fruit that grows on a tree. It can be red, green or yellow. It is crunchy and sweet.', 'apple.png');
